// The difference map's hover: the swept point under the pointer, and both rules' walks from it.
"use strict";
(function () {
  // {side, stride, varies: "target" | "start", rules: [baseline, other], ends: base64}: each
  // point's two walks, the baseline's then the other's, each as unsigned LEB128 numbers: how it
  // ended (0 arrived, 1 stopped, 2 cycles), its steps, for a cycle its period, then x and y.
  const dados = @DATA@;
  const svg = document.documentElement;
  const mapa = document.getElementById("map");
  const marca = document.getElementById("mark");
  const linhas = [document.getElementById("ends-0"), document.getElementById("ends-1")];
  const lado = dados.side;
  // Laid out as sweep.png: a square of stride x stride pixels a point, the last ones cut at 600.
  const celula = dados.stride;

  // Every walk's numbers, read once: five a walk (the period 0 unless it cycles).
  const bytes = atob(dados.ends);
  const fins = new Int32Array(lado * lado * 2 * 5);
  let i = 0;
  const numero = () => {
    let v = 0, escala = 1, b;
    do {
      b = bytes.charCodeAt(i++);
      v += (b & 127) * escala;
      escala *= 128;
    } while (b & 128);
    return v;
  };
  for (let w = 0; w < lado * lado * 2; w++) {
    const como = numero();
    fins[w * 5] = como;
    fins[w * 5 + 1] = numero();
    fins[w * 5 + 2] = como === 2 ? numero() : 0;
    fins[w * 5 + 3] = numero();
    fins[w * 5 + 4] = numero();
  }

  function em_palavras(w) {
    const o = w * 5, onde = " at (" + fins[o + 3] + ", " + fins[o + 4] + ")";
    if (fins[o] === 0) return "arrived in " + fins[o + 1] + " steps" + onde;
    if (fins[o] === 2)
      return "cycles (period " + fins[o + 2] + ") after " + fins[o + 1] + " steps" + onde;
    return "stopped after " + fins[o + 1] + " steps" + onde;
  }

  function mostra(k) {
    const px = (k % lado) * dados.stride, py = Math.floor(k / lado) * dados.stride;
    const ponto = dados.varies + " " + px + "," + py + ": ";
    linhas[0].textContent = ponto + dados.rules[0] + " " + em_palavras(k * 2);
    linhas[1].textContent = " ".repeat(ponto.length) + dados.rules[1] + " " +
                            em_palavras(k * 2 + 1);
    marca.setAttribute("x", (k % lado) * celula);
    marca.setAttribute("y", 60 + Math.floor(k / lado) * celula);
    marca.setAttribute("visibility", "visible");
    svg.dataset.point = px + "," + py;
  }

  mapa.addEventListener("mousemove", e => {
    const m = mapa.getScreenCTM();
    if (!m) return;
    const p = new DOMPoint(e.clientX, e.clientY).matrixTransform(m.inverse());
    const x = Math.min(lado - 1, Math.max(0, Math.floor(p.x / celula)));
    const y = Math.min(lado - 1, Math.max(0, Math.floor((p.y - 60) / celula)));
    mostra(y * lado + x);
  });
  svg.dataset.ready = "yes";
})();

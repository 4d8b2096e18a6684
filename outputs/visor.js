// walk.html's script: draws the frame after any step from the walk's data and drives the controls.
"use strict";
(function () {
  const walk = JSON.parse(document.getElementById("walk").textContent);
  const W = walk.width, H = walk.height, steps = walk.steps, last = steps.length;
  const rgb = walk.palette.map(h => [parseInt(h.substr(0, 2), 16), parseInt(h.substr(2, 2), 16),
                                      parseInt(h.substr(4, 2), 16)]);
  // The start-up frame from its runs of palette indices, row after row.
  const base = new Uint8ClampedArray(W * H * 4);
  let p = 0;
  for (let i = 0; i < walk.runs.length; i += 2) {
    const c = rgb[walk.runs[i]];
    for (let n = walk.runs[i + 1]; n > 0; n--, p += 4) {
      base[p] = c[0]; base[p + 1] = c[1]; base[p + 2] = c[2]; base[p + 3] = 255;
    }
  }
  const $ = id => document.getElementById(id);
  const frame = $("frame"), marker = $("marker"), vista = $("vista");
  const ctx = frame.getContext("2d"), mctx = marker.getContext("2d");
  // For a screen reader the frame is a picture with a name; what it shows is in the panel.
  frame.setAttribute("role", "img");
  frame.setAttribute("aria-label", "The world and the robot's trail at the step shown");
  const slider = $("slider"), play = $("play");
  slider.max = String(last);
  $("total").textContent = String(last);
  let atual = 0, timer = null;

  // How the walk ended, and for a cycle the steps that repeat: loop[0] + 1 to loop[1].
  const fim = walk.end;
  const loop = fim.how === "cycles" ?
    [Math.min(fim.steps, last), Math.min(fim.steps + fim.period, last)] : null;
  const plural = n => n + (n === 1 ? " step" : " steps");
  $("fim").textContent =
    fim.how === "arrived" ? "Arrived after " + plural(fim.steps) + "." :
    fim.how === "stopped" ? "Stopped for good at (" + fim.x + ", " + fim.y + ") after " +
                            plural(fim.steps) + "." :
    fim.how === "cycles" ? "Cycles: from step " + fim.steps + " the robot repeats the last " +
                           plural(fim.period) + " forever (steps " + (fim.steps + 1) + " to " +
                           (fim.steps + fim.period) + ", marked under the slider)." :
    "Not ended after " + plural(last) + ".";
  if (loop !== null && last > 0) {
    // The band under the track, from the thumb's place at the loop's first step to its last;
    // the thumb's centre runs from half its width to the track's end less half its width.
    const laco = $("laco"), polegar = 16;
    const lugar = n => "calc(" + polegar / 2 + "px + (100% - " + polegar + "px) * " + n / last + ")";
    laco.style.left = lugar(loop[0]);
    laco.style.width = "calc((100% - " + polegar + "px) * " + (loop[1] - loop[0]) / last + ")";
    laco.title = "the steps that repeat forever";
    laco.hidden = false;
  }

  // Where the robot stands after step n.
  const posicao = n => n === 0 ? walk.start : [steps[n - 1].nx, steps[n - 1].ny];

  // Frame after step n: the start-up frame with the cells of steps 1..n in their colours.
  function pinta(n) {
    const img = new ImageData(new Uint8ClampedArray(base), W, H);
    for (let k = 0; k < n; k++) {
      const s = steps[k], c = rgb[s.color], q = (s.ny * W + s.nx) * 4;
      img.data[q] = c[0]; img.data[q + 1] = c[1]; img.data[q + 2] = c[2]; img.data[q + 3] = 255;
    }
    ctx.putImageData(img, 0, 0);
    const [x, y] = posicao(n);
    mctx.clearRect(0, 0, W, H);
    mctx.strokeStyle = "#d0021b";
    mctx.lineWidth = 2;
    mctx.strokeRect(x - 5, y - 5, 11, 11);
  }

  // Zoomed in, the view scrolls to put the robot back in its middle whenever its marker comes
  // near the view's edge (or leaves it), so it stays in sight as it walks.
  const margem = 6; // cells from the robot to the marker's outer edge
  function segue() {
    const [x, y] = posicao(atual);
    const escala = frame.clientWidth / W;
    const eixo = (centro, inicio, tamanho) => {
      const folga = Math.min(tamanho / 5, 40);
      const a = (centro - margem) * escala, b = (centro + margem + 1) * escala;
      if (a < inicio + folga || b > inicio + tamanho - folga) return (centro + 0.5) * escala - tamanho / 2;
      return inicio;
    };
    vista.scrollLeft = eixo(x, vista.scrollLeft, vista.clientWidth);
    vista.scrollTop = eixo(y, vista.scrollTop, vista.clientHeight);
  }

  // Zoom z shows the frame z times the size of the view's box (which is 600 px, one cell a pixel,
  // wherever the screen has room for it).
  function amplia() {
    const z = Number($("zoom").value), lado = vista.offsetWidth * z;
    for (const c of [frame, marker]) {
      c.style.width = z === 1 ? "" : lado + "px";
      c.style.height = z === 1 ? "" : lado + "px";
    }
    vista.classList.toggle("liso", lado * (window.devicePixelRatio || 1) < W);
    segue();
  }

  const nomes = ["own, upper", "own, lower", "ahead, lower", "own, middle", "ahead, upper",
                 "ahead, middle"];
  function mostra(n) {
    n = Math.max(0, Math.min(last, n | 0));
    atual = n;
    pinta(n);
    segue();
    slider.value = String(n);
    $("step").textContent = String(n);
    $("onde").textContent = loop !== null && n > loop[0] ? ", in the loop" :
      fim.how === "stopped" && n === last ? ", stopped for good" : "";
    for (let b = 0; b < 6; b++) { $("box" + b).className = ""; $("box" + b).replaceChildren(); }
    if (n === 0) {
      $("position").textContent = "(" + walk.start[0] + ", " + walk.start[1] + "), the start";
      $("target").textContent = $("heading").textContent = $("turned").textContent = "\u2013";
      return;
    }
    const s = steps[n - 1];
    $("position").textContent = "(" + s.x + ", " + s.y + ") \u2192 (" + s.nx + ", " + s.ny + ")";
    $("target").textContent = s.target + "\u00b0";
    $("heading").textContent = s.heading + "\u00b0";
    $("turned").textContent = s.turned ? "yes, to the box's fixed heading" : "no";
    for (let b = 0; b < 6; b++) {
      const el = $("box" + b), valor = document.createElement("b");
      valor.textContent = s.boxes[b];
      el.append(valor, nomes[b]);
      if (b === s.wanted) el.classList.add("quero");
      if (b === s.least) el.classList.add("menor");
    }
  }

  function para() {
    if (timer !== null) { clearInterval(timer); timer = null; }
    play.textContent = "Play";
  }
  function toca() {
    if (atual >= last) mostra(0);
    para();
    play.textContent = "Pause";
    timer = setInterval(() => {
      if (atual >= last) { para(); return; }
      mostra(atual + 1);
    }, 1000 / Number($("speed").value));
  }
  function alterna() { if (timer === null) toca(); else para(); }

  $("first").onclick = () => { para(); mostra(0); };
  $("prev").onclick = () => { para(); mostra(atual - 1); };
  $("next").onclick = () => { para(); mostra(atual + 1); };
  $("last").onclick = () => { para(); mostra(last); };
  play.onclick = alterna;
  slider.oninput = () => { para(); mostra(Number(slider.value)); };
  $("speed").onchange = () => { if (timer !== null) toca(); };
  $("zoom").onchange = amplia;
  window.addEventListener("resize", amplia);
  document.addEventListener("keydown", e => {
    if (e.target && e.target.tagName === "SELECT") return;
    // Space on a focused button presses that button, as everywhere else.
    if (e.target && e.target.tagName === "BUTTON" && (e.key === " " || e.key === "Enter")) return;
    const acoes = { " ": alterna, ArrowLeft: () => { para(); mostra(atual - 1); },
                    ArrowRight: () => { para(); mostra(atual + 1); },
                    Home: () => { para(); mostra(0); }, End: () => { para(); mostra(last); } };
    const f = acoes[e.key];
    if (f) { e.preventDefault(); f(); }
  });
  // #step=N opens paused after step N; past the last step it is the last.
  function doFragmento() {
    const m = /(?:^#|&)step=(\d+)/.exec(location.hash);
    para();
    mostra(m ? Math.min(Number(m[1]), last) : 0);
  }
  window.addEventListener("hashchange", doFragmento);
  // The controls show the page's own state, whatever a browser restored into them on a reload.
  $("zoom").value = "1";
  $("speed").value = "10";
  amplia();
  doFragmento();
})();

// difference.svg opened in a real browser (QUELVANOS_NAVEGADOR: chromium or firefox): the map is
// painted pixel for pixel as its picture, each point in the class of which rules' walks arrive
// in the table, and the pointer over a point shows both walks' ends exactly as the table has them.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import { PNG } from "pngjs";
import { abre, aba, captura, nome, onde_esta, pasta, precisa, roda } from "./navegadores.mjs";

const SWEEP = precisa("QUELVANOS_SWEEP_BIN");
const dir = pasta("diferencas");
// A target sweep at stride 1 (the file that once held an element a point), a start sweep at a
// stride that leaves a cut column and row at the edge, and one whose other rule cycles.
const casos = {
  fino: ["--stride", "1", "--rule", "program", "--rule", "box=7"],
  partidas: ["--vary", "start", "--target", "300,300", "--stride", "7", "--rule", "program",
             "--rule", "steer=off"],
  ciclos: ["--stride", "12", "--seed", "3", "--rule", "program", "--rule", "reversal=off"],
};
const CORES = [[0x3a, 0x3a, 0x3a], [0x00, 0x72, 0xb2], [0xd5, 0x5e, 0x00], [0x9f, 0xd8, 0xd2]];
let navegador;

before(async () => {
  for (const [c, args] of Object.entries(casos)) {
    fs.mkdirSync(dir + "/" + c);
    roda(SWEEP, ["--out", dir + "/" + c, ...args]);
  }
  navegador = await abre();
});
after(async () => { if (navegador) await navegador.close(); });

// The table's rows, the baseline's then the other rule's, split into fields.
function walks(c) {
  const l = fs.readFileSync(dir + "/" + c + "/sweep.csv", "utf8").trimEnd().split("\n");
  const cab = l[0].split(","), P = (l.length - 1) / 2;
  const campo = (f, n) => f[cab.indexOf(n)];
  const fim = f => {
    const onde = " at (" + campo(f, "end_x") + ", " + campo(f, "end_y") + ")";
    const como = campo(f, "outcome"), passos = campo(f, "steps");
    if (como === "arrived") return "arrived in " + passos + " steps" + onde;
    if (como === "cycles")
      return "cycles (period " + campo(f, "cycle") + ") after " + passos + " steps" + onde;
    return "stopped after " + passos + " steps" + onde;
  };
  const r = [];
  for (let k = 0; k < P; k++) {
    const a = l[1 + k].split(","), b = l[1 + P + k].split(",");
    r.push({ a, b, regras: [campo(a, "rule"), campo(b, "rule")], fins: [fim(a), fim(b)],
             classe: (campo(a, "outcome") === "arrived" ? 1 : 0) +
                     (campo(b, "outcome") === "arrived" ? 2 : 0),
             partida: [campo(a, "start_x"), campo(a, "start_y")],
             alvo: [campo(a, "target_x"), campo(a, "target_y")] });
  }
  return r;
}

// The picture inside the file, decoded.
function imagem(c) {
  const svg = fs.readFileSync(dir + "/" + c + "/difference.svg", "utf8");
  const m = svg.match(/<image id="map"[^>]*href="data:image\/png;base64,([^"]+)"/);
  assert.ok(m, c + ": no picture in difference.svg");
  return PNG.sync.read(Buffer.from(m[1], "base64"));
}

for (const [c, passo, varia] of [["fino", 1, "target"], ["partidas", 7, "start"],
                                 ["ciclos", 12, "target"]]) {
  test(nome + ": " + c + ": each point's pixels are its class, and the pointer shows both ends",
       async () => {
    const w = walks(c), png = imagem(c), lado = Math.floor(599 / passo) + 1;
    assert.equal(w.length, lado * lado);
    assert.equal(png.width, 600);
    // Every pixel of the picture is the class of the point whose square holds it.
    let erradas = 0;
    for (let y = 0; y < 600; y++)
      for (let x = 0; x < 600; x++) {
        const k = Math.floor(y / passo) * lado + Math.floor(x / passo), o = (y * 600 + x) * 4;
        const cor = CORES[w[k].classe];
        if (png.data[o] !== cor[0] || png.data[o + 1] !== cor[1] || png.data[o + 2] !== cor[2])
          erradas++;
      }
    assert.equal(erradas, 0, c + ": pixels not in their point's class");
    if (c === "ciclos") assert.ok(w.some(x => x.b[5] === "cycles"), "no walk cycles here");

    const p = await aba(navegador, 1000, 800);
    await p.goto("file://" + dir + "/" + c + "/difference.svg");
    await p.waitForFunction(() => document.documentElement.dataset.ready === "yes");
    // The browser paints the picture as it is, one screen pixel a pixel.
    const caixa = await p.$eval("#map", m => { const b = m.getBoundingClientRect();
                                               return [b.left, b.top]; });
    const achado = onde_esta(await captura(p), png, caixa[0], caixa[1]);
    assert.equal(achado.iguais, achado.de, c + ": not painted as its picture " +
                 JSON.stringify(achado));
    // Every corner, the cut edge's squares, and a spread of the inside.
    const pontos = [[0, 0], [599, 599], [0, 599], [599, 0], [passo - 1, passo - 1]];
    for (let i = 0; i < 40; i++) pontos.push([(i * 151 + 17) % 600, (i * 367 + 5) % 600]);
    const erros = [];
    for (const [x, y] of pontos) {
      // Whole CSS pixels, as Firefox gives a pointer's position: each the corner of its pixel.
      await p.mouse.move(achado.x + x, achado.y + y);
      const visto = await p.evaluate(() => [document.getElementById("ends-0").textContent,
                                            document.getElementById("ends-1").textContent]);
      const k = Math.floor(y / passo) * lado + Math.floor(x / passo), e = w[k];
      const ponto = (varia === "target" ? e.alvo : e.partida).join(",");
      const esperado = [varia + " " + ponto + ": " + e.regras[0] + " " + e.fins[0],
                        e.regras[1] + " " + e.fins[1]];
      if (visto[0] !== esperado[0] || visto[1].trim() !== esperado[1])
        erros.push(x + "," + y + ": " + JSON.stringify(visto) + " not " + JSON.stringify(esperado));
    }
    assert.deepEqual(erros, []);
    assert.deepEqual(p.queixas, []);
    await p.close();
  });
}

// The stride-1 file stays small enough for a browser: a picture and packed figures, not an
// element a point.
test(nome + ": a sweep of every point gives a file of a few megabytes", () => {
  const tamanho = fs.statSync(dir + "/fino/difference.svg").size;
  assert.ok(tamanho < 10e6, "difference.svg is " + tamanho + " bytes");
});

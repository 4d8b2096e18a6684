// sweep.html in a real browser (QUELVANOS_NAVEGADOR: chromium or firefox): the row under the
// pointer is the point painted there, found in a screenshot, at strides 1 and 10 and with the map
// on fractional pixels; phones; the keyboard; the legend against the map; names and axe-core; and
// a page of more walks than it carries row by row, with each point's figures instead.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import { abre, aba, auditoria, captura, delta_e, foco, le_png, nome, onde_esta, pasta, precisa,
         roda, VISTAS } from "./navegadores.mjs";

const SWEEP = precisa("QUELVANOS_SWEEP_BIN");
const dir = pasta("varredura");
const casos = {
  fino: ["--stride", "1"],
  dez: ["--stride", "10"],
  varios: ["--vary", "start", "--target", "400,200", "--stride", "60", "--seeds", "1-3"],
  // Made a page of figures by a limit on the rows a page carries that only the suite sets.
  figuras: ["--stride", "10", "--seeds", "85-88"],
};
const ambientes = { figuras: { QUELVANOS_SWEEP_PAGE_ROWS: "100" } };
// Across patch counts, a map a count: of two worlds at each count, and of one world each (drawn
// over that world); and each count swept alone, whose map the page's must be.
const CONTAGENS = {
  contagens: [["--stride", "60", "--seeds", "1-2"], [0, 150, 300]],
  contagens_um: [["--stride", "20", "--seed", "5"], [0, 600, 1200]],
};
for (const [c, [args, ns]] of Object.entries(CONTAGENS)) {
  casos[c] = [...args, "--patches", ns[0] + "-" + ns[ns.length - 1] + ":" + (ns[1] - ns[0])];
  for (const n of ns) casos[c + "_" + n] = [...args, "--patches", String(n)];
}
// The same as a page of figures; and more counts than the page draws a map each.
casos.contagens_figuras = casos.contagens;
ambientes.contagens_figuras = { QUELVANOS_SWEEP_PAGE_ROWS: "100" };
casos.muitas = ["--stride", "600", "--patches", "0-256"];
let navegador;

before(async () => {
  for (const [c, args] of Object.entries(casos)) {
    fs.mkdirSync(dir + "/" + c);
    roda(SWEEP, ["--out", dir + "/" + c, ...args], ambientes[c]);
  }
  navegador = await abre();
});
after(async () => { if (navegador) await navegador.close(); });

const tabela = c => fs.readFileSync(dir + "/" + c + "/sweep.csv", "utf8").trimEnd().split("\n");
const url = c => "file://" + dir + "/" + c + "/sweep.html";
const pronta = p => p.waitForFunction(() => document.body.dataset.ready === "yes");

// Sampled with a fixed seed, so a failure repeats: every border and a spread of the inside.
function pontos(n, passo) {
  let s = 12345;
  const r = () => { s = (s * 1103515245 + 12345) % 2147483648; return s / 2147483648; };
  const p = [[0, 0], [599, 599], [0, 599], [599, 0]];
  for (let i = 0; i < n; i++) {
    if (passo === 1) { p.push([Math.floor(r() * 600), Math.floor(r() * 600)]); continue; }
    // The first and the last row and column of a square, where an offset of one shows.
    const i0 = Math.floor(r() * 59) * passo, j0 = Math.floor(r() * 59) * passo;
    p.push([i0 + (i % 2 ? passo - 1 : 0), j0 + (i % 3 ? 0 : passo - 1)]);
  }
  return p;
}

// sweep.png at `k` screen pixels a map pixel.
function ampliado(png, k) {
  if (k === 1) return png;
  const w = png.width * k, h = png.height * k, data = Buffer.alloc(w * h * 4);
  for (let y = 0; y < h; y++)
    for (let x = 0; x < w; x++)
      png.data.copy(data, (y * w + x) * 4, (Math.floor(y / k) * png.width + Math.floor(x / k)) * 4,
                    (Math.floor(y / k) * png.width + Math.floor(x / k)) * 4 + 4);
  return { width: w, height: h, data };
}

// Where the screen shows the map (in screen pixels, `k` a CSS pixel), searched within a few pixels
// of the layout's guess; every pixel tried must be sweep.png's.
async function painted(p, c, k = 1) {
  const caixa = await p.$eval("#map", m => {
    const b = m.getBoundingClientRect();
    return [b.left + m.clientLeft, b.top + m.clientTop];
  });
  const achado = onde_esta(await captura(p), ampliado(le_png(dir + "/" + c + "/sweep.png"), k),
                           caixa[0] * k, caixa[1] * k);
  assert.equal(achado.iguais, achado.de, c + ": the map is not painted as sweep.png has it " +
               JSON.stringify(achado) + " near " + caixa);
  return achado;
}

// Every point under a real pointer names the point painted under it, its rows exactly the table's;
// with what is above the map on whole pixels and (as another font or a zoom puts it) on fractions
// of one, at one and two screen pixels a CSS pixel (where the browsers paint such a box apart).
for (const [c, passo, n, k] of [["fino", 1, 120, 1], ["dez", 10, 60, 1], ["fino", 1, 60, 2],
                                ["dez", 10, 40, 2]]) {
  test(nome + ": the pointer's point is the one painted under it, stride " + passo + ", " + k +
       " screen pixels a pixel", async () => {
    const linhas = tabela(c), lado = Math.floor(599 / passo) + 1;
    const p = await aba(navegador, 1280, 900, k);
    await p.goto(url(c));
    await pronta(p);
    for (const fracao of ["0", "0.375", "0.625", "0.25"]) {
      await p.evaluate(f => { document.body.style.marginTop = 16 + Number(f) + "px"; }, fracao);
      // The pointer moves over the map first, as a reader's does.
      await p.mouse.move(400, 400);
      await p.mouse.move(401, 402);
      await p.evaluate(() => new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r))));
      const onde = await painted(p, c, k);
      // Whole CSS pixels (a pointer's position, as Firefox gives it), each inside its map pixel.
      const ox = Math.ceil(onde.x / k), oy = Math.ceil(onde.y / k);
      let erradas = [];
      for (const [x, y] of pontos(n, passo)) {
        await p.mouse.move(ox + x, oy + y);
        const visto = await p.$eval("#row", e => e.textContent.split("\n").slice(1).join("|"));
        const esperado = linhas[1 + Math.floor(y / passo) * lado + Math.floor(x / passo)];
        if (visto !== esperado) erradas.push("(" + x + "," + y + ") showed " + visto);
      }
      assert.deepEqual(erradas, [], "top at +" + fracao + " px, painted at " + onde.x + "," + onde.y + ": " + erradas.length + " wrong");
    }
    assert.deepEqual(p.queixas, []);
    await p.close();
  });
}

// On a phone the page is laid out for its width: no sideways scrolling, the text at its size,
// the whole map in view, and a finger's tap shows the point under it.
for (const [w, h] of [[390, 844], [320, 568]]) {
  test(nome + ": on a phone " + w + " x " + h, async () => {
    const p = await aba(navegador, w, h, 2, nome === "chromium");
    await p.goto(url("dez"));
    await pronta(p);
    const m = await p.evaluate(() => {
      const b = document.getElementById("map").getBoundingClientRect();
      return { largura: document.documentElement.scrollWidth, tela: window.innerWidth,
               texto: parseFloat(getComputedStyle(document.getElementById("summary")).fontSize),
               direita: b.right, esquerda: b.left, topo: b.top, lado: b.width,
               escala: window.visualViewport ? window.visualViewport.scale : 1 };
    });
    assert.equal(m.tela, w, JSON.stringify(m));
    assert.ok(m.largura <= w, "scrolls sideways: " + JSON.stringify(m));
    assert.ok(m.direita <= w && m.esquerda >= 0, "the map is cut: " + JSON.stringify(m));
    assert.equal(m.escala, 1);
    assert.ok(m.texto >= 14, JSON.stringify(m));
    // The middle of square (i, j), shrunk to the screen.
    const linhas = tabela("dez");
    for (const [i, j] of [[0, 0], [30, 12], [59, 59], [7, 41]]) {
      const k = (m.lado - 2) / 600;
      const x = m.esquerda + 1 + (i * 10 + 5) * k, y = m.topo + 1 + (j * 10 + 5) * k;
      await p.evaluate(() => window.scrollTo(0, 0));
      if (nome === "chromium") await p.touchscreen.tap(x, y);
      else await p.mouse.click(x, y);
      const visto = await p.$eval("#row", e => e.textContent.split("\n")[1]);
      assert.equal(visto, linhas[1 + j * 60 + i], "square " + i + "," + j);
    }
    await p.close();
  });
}

// The keyboard reaches the map and walks it point by point (ten with Shift), each point's rows
// shown and its square outlined; the rows' box is reached too.
test(nome + ": the keyboard inspects the map point by point", async () => {
  const linhas = tabela("dez");
  const p = await aba(navegador);
  await p.goto(url("dez"));
  await pronta(p);
  await p.keyboard.press("Tab");
  assert.equal(await foco(p), "img#map");
  const visto = () => p.evaluate(() => [document.getElementById("point").textContent,
                                        document.getElementById("row").textContent.split("\n")[1]]);
  assert.deepEqual(await visto(), ["target 0,0", linhas[1]]);
  const passos = [["ArrowRight", false, 1, 0], ["ArrowDown", true, 1, 10], ["ArrowLeft", false, 0, 10],
                  ["ArrowLeft", false, 0, 10], ["End", false, 59, 10], ["ArrowRight", true, 59, 10],
                  ["ArrowUp", false, 59, 9], ["Home", false, 0, 9]];
  for (const [tecla, shift, i, j] of passos) {
    if (shift) await p.keyboard.down("Shift");
    await p.keyboard.press(tecla);
    if (shift) await p.keyboard.up("Shift");
    assert.deepEqual(await visto(), ["target " + i * 10 + "," + j * 10, linhas[1 + j * 60 + i]],
                     tecla + (shift ? " with Shift" : ""));
    const caixa = await p.evaluate(() => {
      const e = document.getElementById("cursor"), c = e.getBoundingClientRect();
      const m = document.getElementById("map").getBoundingClientRect();
      return [c.left - m.left - 1, c.top - m.top - 1, c.width, e.hidden];
    });
    assert.deepEqual(caixa, [i * 10, j * 10, 10, false], tecla);
  }
  // The window narrowed (a phone turned): the outline follows its square on the smaller map.
  await p.setViewport({ width: 420, height: 900 });
  await p.evaluate(() => new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r))));
  const encolhido = await p.evaluate(() => {
    const e = document.getElementById("cursor"), c = e.getBoundingClientRect();
    const m = document.getElementById("map"), b = m.getBoundingClientRect(), s = m.clientWidth / 600;
    return [m.clientWidth < 600, (c.left - b.left - 1) / s, (c.top - b.top - 1) / s, c.width / s];
  });
  assert.equal(encolhido[0], true);
  assert.deepEqual(encolhido.slice(1).map(Math.round), [0, 90, 10]);
  await p.focus("#map");
  await p.keyboard.press("Tab");
  assert.equal(await foco(p), "pre#row");
  await p.close();
});

// A page drawn from a table of some of a sweep's seeds (1 and 3 of 1 to 3) at counts of a list
// (0, then doubling) names each row's seed and count as the table does, and says them above the map.
test(nome + ": the rows of some seeds at counts of a list are the table's", async () => {
  const c = dir + "/lista";
  fs.mkdirSync(c + "/de", { recursive: true });
  roda(SWEEP, ["--out", c, "--stride", "150", "--seeds", "1-3", "--patches", "0,50-200:x2"]);
  const linhas = fs.readFileSync(c + "/sweep.csv", "utf8").trimEnd().split("\n");
  const cortada = linhas.filter((l, i) => i === 0 || !l.startsWith("2,"));
  fs.writeFileSync(c + "/t.csv", cortada.join("\n") + "\n");
  roda(SWEEP, ["--out", c + "/de", "--from", c + "/t.csv"]);
  const p = await aba(navegador);
  await p.goto("file://" + c + "/de/sweep.html");
  await pronta(p);
  await p.keyboard.press("Tab");
  assert.equal(await foco(p), "img#map");
  for (const [tecla, alvo] of [[null, "0,0"], ["ArrowRight", "150,0"], ["ArrowDown", "150,150"]]) {
    if (tecla) await p.keyboard.press(tecla);
    const visto = await p.evaluate(() => document.getElementById("row").textContent.split("\n"));
    const esperado = cortada.filter(l => l.split(",").slice(3, 5).join(",") === alvo);
    assert.equal(esperado.length, 2 * 4);
    assert.deepEqual(visto, [cortada[0], ...esperado], alvo);
  }
  assert.match(await p.$eval("#what", e => e.textContent),
               /, seeds 1 and 3, 0, 50, 100 and 200 patches\.$/);
  await p.close();
});

// The legend's swatches and scale are colours the map shows (over bare ground), and the stopped
// and the cycles swatch stay at least 20 (CIE76) from every shade of the scale as readers with
// each dichromacy see them.
test(nome + ": the legend is the map's colours, apart for colour-blind readers", async () => {
  const p = await aba(navegador);
  await p.goto(url("dez"));
  await pronta(p);
  const l = await p.evaluate(() => {
    const rgb = id => getComputedStyle(document.getElementById(id)).backgroundColor
      .match(/\d+/g).slice(0, 3).map(Number);
    const d = document.getElementById("ramp").getContext("2d").getImageData(0, 0, 256, 1).data;
    const escala = [];
    for (let i = 0; i < 256; i++) escala.push([d[4 * i], d[4 * i + 1], d[4 * i + 2]]);
    return { parou: rgb("swStopped"), ciclo: rgb("swCycles"), escala };
  });
  const mapa = le_png(dir + "/dez/sweep.png");
  const no_mapa = new Set();
  for (let i = 0; i < mapa.data.length; i += 4)
    no_mapa.add(mapa.data[i] + "," + mapa.data[i + 1] + "," + mapa.data[i + 2]);
  // The table says which ends there are; each is on the map in the legend's colour.
  const t = tabela("dez").join("\n");
  if (t.includes(",stopped,")) assert.ok(no_mapa.has(l.parou.join(",")), "stopped " + l.parou);
  if (t.includes(",cycles,")) assert.ok(no_mapa.has(l.ciclo.join(",")), "cycles " + l.ciclo);
  assert.ok(t.includes(",stopped,") && t.includes(",cycles,"), "the fixture has both ends");
  assert.ok(no_mapa.has(l.escala[0].join(",")) || no_mapa.has(l.escala[255].join(",")),
            "the scale's ends: " + l.escala[0] + " " + l.escala[255]);
  for (const v of VISTAS) {
    for (const [n, c] of [["stopped", l.parou], ["cycles", l.ciclo]]) {
      const perto = Math.min(...l.escala.map(e => delta_e(c, e, v)));
      assert.ok(perto >= 20, n + " within " + perto.toFixed(1) + " of an arrival, " + v);
    }
  }
  await p.close();
});

// For several worlds there is no one world under the map: the scale is shown as the map paints it,
// its ends among the map's own colours.
test(nome + ": the legend of several worlds is the map's scale", async () => {
  const p = await aba(navegador);
  await p.goto(url("varios"));
  await pronta(p);
  const ends = await p.evaluate(() => {
    const d = document.getElementById("ramp").getContext("2d").getImageData(0, 0, 256, 1).data;
    return [[d[0], d[1], d[2]].join(","), [d[1020], d[1021], d[1022]].join(",")];
  });
  const mapa = le_png(dir + "/varios/sweep.png");
  const no_mapa = new Set();
  for (let i = 0; i < mapa.data.length; i += 4)
    no_mapa.add(mapa.data[i] + "," + mapa.data[i + 1] + "," + mapa.data[i + 2]);
  assert.ok(ends.some(c => no_mapa.has(c)), "neither end of the scale is on the map: " + ends);
  assert.equal(ends[0], "68,1,84");
  await p.close();
});

// No violation of any impact by axe-core, for one world and for several, and the map's name says
// what it shows.
test(nome + ": axe-core finds nothing and every part has a name", async () => {
  // Across patch counts too: the control that chooses the count is named, and so is the map.
  for (const c of ["dez", "varios", "contagens"]) {
    const p = await aba(navegador);
    await p.goto(url(c));
    await pronta(p);
    assert.deepEqual(await auditoria(p), [], c);
    const alt = await p.$eval("#map", m => m.alt);
    assert.match(alt, c === "dez" ? /each square a target at stride 10.*fixed start 16,300/
                    : c === "varios" ? /each square a start at stride 60.*fixed target 400,200/
                    : /each square a target at stride 60.*fixed start 16,300.*worlds of 0 patches/);
    if (c === "contagens")
      assert.equal(await p.$eval("#count", e => e.labels[0].textContent.replace(/\s+/g, " ")),
                   "The map shows the walks in the worlds of");
    await p.close();
  }
});

// What a page of figures shows for square k of a sweep of `mundos` worlds, worked out from its
// table: the ends over its worlds, and the fewest, mean (to a tenth, halves up) and most steps of
// its arrivals.
function figuras(linhas, k, mundos, por_mundo) {
  let chegaram = 0, pararam = 0, ciclaram = 0, soma = 0, menor = Infinity, maior = -Infinity;
  for (let m = 0; m < mundos; m++) {
    const c = linhas[1 + m * por_mundo + k].split(",");
    const passos = Number(c[6]);
    if (c[5] === "arrived") {
      chegaram++; soma += passos; menor = Math.min(menor, passos); maior = Math.max(maior, passos);
    }
    if (c[5] === "stopped") pararam++;
    if (c[5] === "cycles") ciclaram++;
  }
  const fins = mundos + " worlds: " + chegaram + " arrived, " + pararam + " stopped, " + ciclaram +
               (ciclaram === 1 ? " cycle" : " cycles");
  if (chegaram === 0) return [fins, "no arrivals"];
  // 10 x the mean, rounded half up, in whole numbers.
  const decimos = Math.floor((20 * soma + chegaram) / (2 * chegaram));
  return [fins, "steps of the arrivals: fewest " + menor + ", mean " + Math.floor(decimos / 10) +
                "." + (decimos % 10) + ", most " + maior];
}

// On a page of figures the real pointer over the map shows the figures of the point painted under
// it, in the box and in the live region a screen reader announces, and the page says at its top,
// in view, what it shows and where the rows are.
test(nome + ": a page of figures shows the pointer's point's figures and says what it shows",
     async () => {
  const linhas = tabela("figuras");
  const p = await aba(navegador, 1280, 900);
  await p.goto(url("figuras"));
  await pronta(p);
  const aviso = await p.evaluate(() => {
    const e = document.getElementById("perPoint"), b = e.getBoundingClientRect();
    return { texto: e.textContent, visivel: b.height > 0 && b.bottom <= window.innerHeight,
             cor: getComputedStyle(e).color };
  });
  assert.equal(aviso.texto, "These 14,400 walks are more than a page carries row by row: it " +
               "shows each point's figures over its 4 worlds, and the rows are in sweep.csv.");
  assert.ok(aviso.visivel, JSON.stringify(aviso));
  assert.equal(await p.$eval("#point", e => e.getAttribute("aria-live")), "polite");
  await p.mouse.move(400, 400);
  const onde = await painted(p, "figuras");
  const erradas = [];
  let de_cada_fim = 0;
  for (const [x, y] of [...pontos(40, 10), [80, 10], [75, 15]]) {
    await p.mouse.move(onde.x + x, onde.y + y);
    const visto = await p.evaluate(() => [document.getElementById("point").textContent,
                                          document.getElementById("row").textContent]);
    const k = Math.floor(y / 10) * 60 + Math.floor(x / 10);
    const [fins, passos] = figuras(linhas, k, 4, 3600);
    if (/ [1-9]\d* arrived, [1-9]\d* stopped, [1-9]\d* cycles?$/.test(fins)) de_cada_fim++;
    const ponto = "target " + Math.floor(x / 10) * 10 + "," + Math.floor(y / 10) * 10;
    const esperado = [ponto + ": " + fins + "; " + passos, fins + "\n" + passos];
    if (JSON.stringify(visto) !== JSON.stringify(esperado))
      erradas.push("(" + x + "," + y + ") showed " + JSON.stringify(visto) + ", not " +
                   JSON.stringify(esperado));
  }
  assert.deepEqual(erradas, []);
  assert.ok(de_cada_fim > 0, "no point of the fixture ends in all three ways");
  assert.deepEqual(p.queixas, []);
  await p.close();
});

// The keyboard walks a page of figures as it does a page of rows: each point's figures shown and
// announced, its square outlined, and Tab goes on to the figures' box; axe-core finds nothing.
test(nome + ": the keyboard inspects a page of figures point by point", async () => {
  const linhas = tabela("figuras");
  const p = await aba(navegador);
  await p.goto(url("figuras"));
  await pronta(p);
  await p.keyboard.press("Tab");
  assert.equal(await foco(p), "img#map");
  const visto = () => p.evaluate(() => [document.getElementById("point").textContent,
                                        document.getElementById("row").textContent]);
  const esperado = (i, j) => {
    const [fins, passos] = figuras(linhas, j * 60 + i, 4, 3600);
    return ["target " + i * 10 + "," + j * 10 + ": " + fins + "; " + passos, fins + "\n" + passos];
  };
  assert.deepEqual(await visto(), esperado(0, 0));
  for (const [tecla, shift, i, j] of [["ArrowRight", false, 1, 0], ["ArrowDown", true, 1, 10],
                                      ["End", false, 59, 10], ["ArrowLeft", true, 49, 10]]) {
    if (shift) await p.keyboard.down("Shift");
    await p.keyboard.press(tecla);
    if (shift) await p.keyboard.up("Shift");
    assert.deepEqual(await visto(), esperado(i, j), tecla);
    const caixa = await p.evaluate(() => {
      const e = document.getElementById("cursor"), c = e.getBoundingClientRect();
      const m = document.getElementById("map").getBoundingClientRect();
      return [c.left - m.left - 1, c.top - m.top - 1, c.width, e.hidden];
    });
    assert.deepEqual(caixa, [i * 10, j * 10, 10, false], tecla);
  }
  await p.keyboard.press("Tab");
  assert.equal(await foco(p), "pre#row");
  assert.equal(await p.$eval("#row", e => e.getAttribute("aria-label")),
               "The point's figures over its worlds");
  assert.deepEqual(await auditoria(p), []);
  assert.deepEqual(p.queixas, []);
  await p.close();
});

// Across patch counts the map is of one count at a time, chosen in the page (or named in the
// address), each count's map pixel for pixel the map a sweep of that count alone draws, its
// legend that sweep's scale, and the pointer's rows those of that count's worlds only.
for (const [c, [args, ns]] of Object.entries(CONTAGENS)) {
  test(nome + ": a map a patch count, chosen in the page, each that count's own (" + c + ")",
       async () => {
    const mapas = ns.map(n => fs.readFileSync(dir + "/" + c + "_" + n + "/sweep.png"));
    // The fixture shows a fault: no two counts draw the same map.
    for (let i = 1; i < mapas.length; i++)
      assert.ok(!mapas[i].equals(mapas[i - 1]), c + ": counts " + ns[i - 1] + " and " + ns[i]);
    const passo = Number(args[1]), lado = Math.floor(599 / passo) + 1;
    const mundos = args.includes("--seeds") ? 2 : 1;
    const confere = async (p, n, como) => {
      await p.waitForFunction(k => document.body.dataset.count === String(k) &&
                              document.getElementById("map").complete, {}, n);
      await p.evaluate(() => new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r))));
      const caixa = await p.$eval("#map", m => {
        const b = m.getBoundingClientRect();
        return [b.left + m.clientLeft, b.top + m.clientTop];
      });
      const achado = onde_esta(await captura(p), le_png(dir + "/" + c + "_" + n + "/sweep.png"),
                               caixa[0], caixa[1]);
      assert.equal(achado.iguais, achado.de, c + " at " + n + " patches (" + como + "): the map " +
                   "is not the one its count alone draws " + JSON.stringify(achado));
      // The legend is that sweep's: its scale's title (naming the count) and its ends.
      const ids = ["scaleTitle", "scaleFrom", "scaleTo"];
      const legenda = await p.evaluate(l => l.map(id => document.getElementById(id).textContent),
                                       ids);
      const so = await aba(navegador);
      await so.goto(url(c + "_" + n));
      await pronta(so);
      const dele = await so.evaluate(l => l.map(id => document.getElementById(id).textContent),
                                     ids);
      await so.close();
      dele[0] = dele[0].replace(" worlds in", " worlds of " + n + " patches in");
      assert.deepEqual(legenda, dele, c + " at " + n + " (" + como + ")");
      // The pointer's rows: that count's worlds', exactly as its own table has them.
      const linhas = tabela(c + "_" + n);
      const ox = Math.ceil(achado.x), oy = Math.ceil(achado.y);
      for (const [x, y] of [[0, 0], [599, 599], [250, 430], [61, 1], [95, 35]]) {
        await p.mouse.move(ox + x, oy + y);
        const visto = await p.$eval("#row", e => e.textContent.split("\n").slice(1).join("|"));
        const k = Math.floor(y / passo) * lado + Math.floor(x / passo);
        const esperado = [];
        for (let m = 0; m < mundos; m++) esperado.push(linhas[1 + m * lado * lado + k]);
        assert.equal(visto, esperado.join("|"), c + " at " + n + " patches, (" + x + "," + y +
                     ") (" + como + ")");
      }
    };
    const p = await aba(navegador);
    await p.goto(url(c));
    await pronta(p);
    // Opened without a count named: the first.
    await confere(p, ns[0], "opened");
    // Chosen in the control, the address then names it.
    for (const [i, n] of ns.entries()) {
      await p.select("#count", String(i));
      await confere(p, n, "chosen");
      assert.equal(await p.evaluate(() => location.hash), "#patches=" + n);
    }
    // A count's column of the chart, clicked, puts its map up.
    const coluna = "#chart .count[data-patches='" + ns[1] + "'] rect";
    await p.$eval(coluna, e => e.dispatchEvent(new MouseEvent("click", { bubbles: true })));
    await confere(p, ns[1], "clicked on the chart");
    // And Enter on a count's column reached by the keyboard.
    await p.$eval("#chart .count[data-patches='" + ns[2] + "']", e => e.focus());
    await p.keyboard.press("Enter");
    await p.evaluate(() => window.scrollTo(0, 0));
    await confere(p, ns[2], "Enter on the chart");
    assert.deepEqual(p.queixas, []);
    await p.close();
    // An address that names a count opens on it; one that names none, on the first.
    const q = await aba(navegador);
    await q.goto(url(c) + "#patches=" + ns[2]);
    await pronta(q);
    await confere(q, ns[2], "named in the address");
    assert.equal(await q.$eval("#count", e => e.value), "2");
    await q.close();
    const r = await aba(navegador);
    await r.goto(url(c) + "#patches=7");
    await pronta(r);
    await confere(r, ns[0], "a count the sweep has not");
    assert.deepEqual(r.queixas, []);
    await r.close();
  });
}

// On a page of figures across counts, each count's points show their figures over that count's
// worlds only, as its own table makes them.
test(nome + ": a page of figures across counts shows the chosen count's figures", async () => {
  const [, ns] = CONTAGENS.contagens;
  const p = await aba(navegador);
  await p.goto(url("contagens_figuras"));
  await pronta(p);
  const erradas = [];
  for (const [i, n] of ns.entries()) {
    await p.select("#count", String(i));
    await p.waitForFunction(k => document.body.dataset.count === String(k), {}, n);
    const linhas = tabela("contagens_" + n);
    await p.mouse.move(400, 400);
    const b = await p.$eval("#map", m => {
      const r = m.getBoundingClientRect();
      return [Math.ceil(r.left + m.clientLeft), Math.ceil(r.top + m.clientTop)];
    });
    for (const [x, y] of [[0, 0], [599, 599], [250, 430], [61, 1], [95, 35], [420, 180]]) {
      await p.mouse.move(b[0] + x, b[1] + y);
      const visto = await p.$eval("#row", e => e.textContent);
      const [fins, passos] = figuras(linhas, Math.floor(y / 60) * 10 + Math.floor(x / 60), 2, 100);
      if (visto !== fins + "\n" + passos)
        erradas.push(n + " patches (" + x + "," + y + "): " + JSON.stringify(visto) + ", not " +
                     JSON.stringify(fins + "\n" + passos));
    }
  }
  assert.deepEqual(erradas, []);
  assert.deepEqual(p.queixas, []);
  await p.close();
});

// Past the counts the page draws a map each (more than 256), one map of every
// world, sweep.png itself, and the page says so; no control to choose a count.
test(nome + ": too many counts for a map each: one map, and it says so", async () => {
  const p = await aba(navegador);
  await p.goto(url("muitas"));
  await pronta(p);
  const v = await p.evaluate(() => [document.getElementById("pooled").textContent,
                                    !document.getElementById("pooled").hidden,
                                    document.getElementById("countChoice").hidden]);
  assert.deepEqual(v, ["A map for each of these 257 patch counts would be more than a page " +
                       "carries: the map shows every count's worlds together.", true, true]);
  await painted(p, "muitas");
  assert.deepEqual(p.queixas, []);
  await p.close();
});

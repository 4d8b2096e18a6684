// walk.html in a real browser (QUELVANOS_NAVEGADOR: chromium or firefox): what the controls show
// after a reload is the page's own state, Space presses the focused button, every control has a
// name and axe-core finds nothing.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import { abre, aba, auditoria, foco, nome, pasta, precisa, roda } from "./navegadores.mjs";

const RECORD = precisa("QUELVANOS_RECORD_BIN");
const dir = pasta("visor");
let navegador;
const url = () => "file://" + dir + "/walk.html";

before(async () => {
  roda(RECORD, ["--out", dir]);
  assert.ok(fs.existsSync(dir + "/walk.html"));
  navegador = await abre();
});
after(async () => { if (navegador) await navegador.close(); });

const estado = p => p.evaluate(() => ({
  zoom: document.getElementById("zoom").value,
  speed: document.getElementById("speed").value,
  largura: Math.round(document.getElementById("frame").getBoundingClientRect().width),
  vista: Math.round(document.getElementById("vista").getBoundingClientRect().width),
  passo: document.getElementById("step").textContent,
  slider: document.getElementById("slider").value,
}));

// Chosen 4x and 2 fps, then reloaded: the page is at 1x with its own speed, and says so.
test(nome + ": a reload shows the page's own state in its controls", async () => {
  const p = await aba(navegador);
  await p.goto(url() + "#step=20");
  const antes = await estado(p);
  await p.select("#zoom", "4");
  await p.select("#speed", "2");
  const ampliado = await estado(p);
  assert.equal(ampliado.largura, 4 * antes.vista, JSON.stringify(ampliado));
  await p.reload();
  const depois = await estado(p);
  assert.deepEqual(depois, antes);
  assert.equal(depois.zoom, "1");
  assert.equal(depois.largura, depois.vista);
  assert.deepEqual(p.queixas, []);
  await p.close();
});

// Space and Enter on a focused button press that button, not Play; elsewhere Space still plays.
test(nome + ": Space presses the focused button", async () => {
  const p = await aba(navegador);
  await p.goto(url() + "#step=10");
  await p.focus("#next");
  await p.keyboard.press(" ");
  await p.keyboard.press("Enter");
  assert.equal(await p.$eval("#step", e => e.textContent), "12");
  assert.equal(await p.$eval("#play", e => e.textContent), "Play");
  await p.focus("#first");
  await p.keyboard.press(" ");
  assert.equal(await p.$eval("#step", e => e.textContent), "0");
  await p.focus("#play");
  await p.keyboard.press(" ");
  assert.equal(await p.$eval("#play", e => e.textContent), "Pause");
  await p.keyboard.press(" ");
  assert.equal(await p.$eval("#play", e => e.textContent), "Play");
  await p.close();
});

// Every button, select and slider has a name a screen reader can say, from the browser's own
// accessibility tree, and Tab reaches each of them; axe-core finds nothing of any impact.
test(nome + ": every control has a name and axe-core finds nothing", async () => {
  const p = await aba(navegador);
  await p.goto(url());
  const nomes = await p.evaluate(() => [...document.querySelectorAll("button, select, input")]
    .map(e => [e.id, e.getAttribute("aria-label") || (e.labels && e.labels[0] ?
      e.labels[0].textContent.trim().split(/\s+/)[0] : e.textContent.trim())]));
  assert.deepEqual(Object.fromEntries(nomes), {
    first: "First step", prev: "Previous step", play: "Play", next: "Next step",
    last: "Last step", speed: "Speed", zoom: "Zoom", slider: "Step",
  });
  const vistos = [];
  for (let i = 0; i < 8; i++) { await p.keyboard.press("Tab"); vistos.push(await foco(p)); }
  for (const id of ["first", "prev", "play", "next", "last", "speed", "zoom", "slider"])
    assert.ok(vistos.some(v => v.endsWith("#" + id)), id + " not reached by Tab: " + vistos);
  assert.deepEqual(await auditoria(p), []);
  await p.close();
});

// The explorer in a real browser (QUELVANOS_NAVEGADOR: chromium or firefox): controls after a
// reload, the keyboard over the world and to every control, names and axe-core, a table of
// several worlds offered one by one, a table with a byte-order mark, the map's colours for
// colour-blind readers, the page API's one pool of workers and its options, #step clamped, and
// walks, sweeps, controls and addresses by rules other than the program's.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import { spawnSync } from "node:child_process";
import { abre, aba, auditoria, delta_e, foco, le_png, nome, pasta, precisa, roda,
         VISTAS } from "./navegadores.mjs";

const PAGINA = precisa("QUELVANOS_WEB_DIR") + "/explorer.html";
const SWEEP = precisa("QUELVANOS_SWEEP_BIN");
const RECORD = precisa("QUELVANOS_RECORD_BIN");
const dir = pasta("explorer");
let navegador;

before(async () => {
  for (const [c, args] of Object.entries({
    varios: ["--stride", "60", "--seeds", "1-3"],
    dois: ["--stride", "60", "--seed", "2"],
    um: ["--stride", "30"],
  })) {
    fs.mkdirSync(dir + "/" + c);
    roda(SWEEP, ["--out", dir + "/" + c, ...args]);
  }
  const marca = Buffer.from([0xef, 0xbb, 0xbf]);
  const um = fs.readFileSync(dir + "/um/sweep.csv");
  fs.writeFileSync(dir + "/bom.csv", Buffer.concat([marca, um]));
  fs.writeFileSync(dir + "/bom2.csv", Buffer.concat([marca, marca, um]));
  navegador = await abre();
});
after(async () => { if (navegador) await navegador.close(); });

async function explorer(hash = "") {
  const p = await aba(navegador);
  await p.goto("file://" + PAGINA + hash);
  await p.waitForFunction(() => window.quelvanos && document.getElementById("step").textContent !== "" &&
                                document.getElementById("status").textContent.startsWith("The walk"));
  return p;
}
const texto = (p, id) => p.$eval("#" + id, e => e.textContent);
const resumo = p => texto(p, "sweep-summary");
async function carrega(p, arquivo) {
  const antes = await resumo(p);
  const input = await p.$("#load");
  await input.uploadFile(arquivo);
  await p.waitForFunction(a => document.getElementById("sweep-summary").textContent !== a, {}, antes);
  return resumo(p);
}

// Chosen 4x, stride 5, every start and no map, then reloaded: the controls show what the page
// does (1x over a world at 1x, stride 10, targets, the map on), not what the browser put back.
test(nome + ": a reload shows the page's own state in its controls", async () => {
  const p = await explorer("#seed=87&start=16,300&target=530,280&step=5");
  const controles = () => p.evaluate(() => {
    const $ = id => document.getElementById(id);
    return { zoom: $("zoom").value, speed: $("speed").value, vary: $("vary").value,
             stride: $("stride").value, mapa: $("show-map").checked,
             largura: Math.round($("pilha").getBoundingClientRect().width) };
  });
  const antes = await controles();
  assert.deepEqual(antes, { zoom: "1", speed: "50", vary: "target", stride: "10", mapa: true,
                            largura: 600 });
  await p.select("#zoom", "4");
  await p.select("#speed", "5");
  await p.select("#vary", "start");
  await p.$eval("#stride", e => { e.value = ""; });
  await p.type("#stride", "5");
  await p.click("#show-map");
  assert.equal((await controles()).largura, 2400);
  await p.reload();
  await p.waitForFunction(() => document.getElementById("status").textContent.startsWith("The walk"));
  assert.deepEqual(await controles(), antes);
  assert.deepEqual(p.queixas, []);
  await p.close();
});

// Tab reaches the world and every control, Load sweep.csv among them; on the world the arrow keys
// move a cursor (ten cells with Shift), Enter sets the target there and Shift+Enter the start;
// Space on a focused button presses that button.
test(nome + ": the keyboard reaches everything and sets points on the world", async () => {
  // Space on a focused step button presses it, and does not play.
  const p = await explorer("#seed=87&start=16,300&target=530,280&step=10");
  await p.focus("#next");
  await p.keyboard.press(" ");
  // Firefox presses the button a moment after the key's release.
  await p.waitForFunction(() => document.getElementById("step").textContent !== "10",
                          { timeout: 5000 }).catch(() => {});
  assert.equal(await texto(p, "step"), "11");
  await p.keyboard.press("Enter");
  await p.waitForFunction(() => document.getElementById("step").textContent !== "11",
                          { timeout: 5000 }).catch(() => {});
  assert.equal(await texto(p, "step"), "12");
  assert.equal(await texto(p, "play"), "Play");

  await p.evaluate(() => { location.hash = "#seed=87&start=16,300&target=530,280&step=0"; });
  await p.waitForFunction(() => document.getElementById("step").textContent === "0");
  await p.focus("#world");
  const anda = async (tecla, shift) => {
    if (shift) await p.keyboard.down("Shift");
    await p.keyboard.press(tecla);
    if (shift) await p.keyboard.up("Shift");
  };
  assert.match(await texto(p, "hover"), /^\(530, 280\)/);
  await anda("ArrowLeft", true);
  await anda("ArrowLeft", false);
  await anda("ArrowUp", true);
  await anda("ArrowDown", false);
  assert.match(await texto(p, "hover"), /^\(519, 271\)/);
  await anda("Enter", false);
  assert.equal(await p.evaluate(() => location.hash.replace(/&step=\d+/, "")),
               "#seed=87&start=16,300&target=519,271");
  await anda("ArrowRight", true);
  await anda("Enter", true);
  assert.equal(await p.evaluate(() => location.hash.replace(/&step=\d+/, "")),
               "#seed=87&start=529,271&target=519,271");
  // The cursor's cell is marked on the world: its centre black, a white ring around it.
  const marca = await p.evaluate(() => {
    const d = document.getElementById("marks").getContext("2d").getImageData(525, 267, 9, 9).data;
    return [d[(4 * 9 + 4) * 4 + 3], d[(4 * 9 + 4) * 4], d[(0 * 9 + 4) * 4 + 3]];
  });
  assert.deepEqual(marca, [255, 0, 255]);

  const vistos = [];
  // The world comes before the first control (Shift+Tab from the seed), then every control up to
  // the last (past it, the browser's own would come).
  await p.focus("#seed");
  await p.keyboard.down("Shift");
  await p.keyboard.press("Tab");
  await p.keyboard.up("Shift");
  vistos.push(await foco(p));
  for (let i = 0; i < 40 && vistos[vistos.length - 1] !== "input#show-map"; i++) {
    await p.keyboard.press("Tab");
    vistos.push(await foco(p));
  }
  for (const id of ["canvas#world", "input#seed", "button#mode", "button#first", "button#play",
                    "select#speed", "select#zoom", "input#slider", "button#get-trace",
                    "select#rule-box", "input#rule-step", "input#rule-arrive",
                    "select#rule-headings", "select#rule-reversal", "select#rule-aim",
                    "select#rule-steer", "select#vary", "input#stride", "button#sweep", "input#load", "input#show-map"])
    assert.ok(vistos.includes(id), id + " not reached by Tab: " + vistos.join(" "));


  await p.close();
});

// Every control has a name (axe-core's rules for buttons, selects and inputs among its others),
// with a sweep drawn and its legend shown, and after a table of several worlds was offered.
test(nome + ": axe-core finds nothing, with and without a sweep", async () => {
  const p = await explorer();
  assert.deepEqual(await auditoria(p), []);
  await carrega(p, dir + "/um/sweep.csv");
  assert.deepEqual(await auditoria(p), []);
  await carrega(p, dir + "/varios/sweep.csv");
  assert.deepEqual(await auditoria(p), []);
  const nomes = () => p.evaluate(() => ["first", "prev", "next", "last", "vary", "load", "mode"]
    .map(id => {
      const e = document.getElementById(id);
      return e.getAttribute("aria-label") || e.labels[0].textContent.replace(/\s+/g, " ").trim();
    }));
  const esperados = ["First step", "Previous step", "Next step", "Last step", "What to sweep",
                     "Load sweep.csv", "What a click sets: target"];
  assert.deepEqual(await nomes(), esperados);
  // The Click button's name follows what it sets.
  await p.click("#mode");
  assert.deepEqual(await nomes(), esperados.slice(0, 6).concat(["What a click sets: start"]));
  await p.close();
});

// A whole table of three worlds is said to be one, with the offer of each world; the one chosen
// is shown, its counts those of the program's sweep of that seed alone.
test(nome + ": a table of several worlds is offered one world at a time", async () => {
  const p = await explorer();
  const dito = await carrega(p, dir + "/varios/sweep.csv");
  assert.match(dito, /sweep\.csv is a table of 3 worlds \(seeds 1 to 3\), and the explorer shows one world at a time/);
  // Any seed of the table, typed: no list to scroll, however many worlds it holds.
  assert.deepEqual(await p.$eval("#load-seed", e => [e.type, e.min, e.max, e.value]),
                   ["number", "1", "3", "1"]);
  await p.$eval("#load-seed", e => { e.value = ""; });
  await p.type("#load-seed", "2");
  await p.click("#load-world");
  // The chosen world's rows are read again from the file, a piece at a time.
  await p.waitForFunction(() => document.getElementById("sweep-summary").textContent.startsWith("Loaded"));
  const linhas = fs.readFileSync(dir + "/dois/sweep.csv", "utf8").trim().split("\n").slice(1);
  const conta = f => linhas.filter(l => l.split(",")[5] === f).length;
  assert.equal(await resumo(p), "Loaded sweep.csv (seed 2 of 1 to 3): " + linhas.length +
               " walks (targets at stride 60, seed 2): " + conta("arrived") + " arrived, " +
               conta("stopped") + " stopped, " + conta("cycles") + " cycle");
  assert.match(await p.evaluate(() => location.hash), /^#seed=2&/);
  // The map is the program's for seed 2 alone: its csv, through the page's own writer, matches.
  const csv = await p.evaluate(() => quelvanos.sweepCsv({ seed: 2, stride: 60 }));
  assert.equal(csv, fs.readFileSync(dir + "/dois/sweep.csv", "utf8"));
  await p.close();
});

// A table with a UTF-8 byte-order mark in front (as spreadsheets export it) loads as without;
// one with two marks is refused for the reason quelvanos-sweep --from gives, as one rule.
test(nome + ": a table with a byte-order mark loads, one with two is refused as --from does",
     async () => {
  const p = await explorer();
  const dito = await carrega(p, dir + "/bom.csv");
  assert.match(dito, /^Loaded bom\.csv: 400 walks \(targets at stride 30, seed 87\)/);
  const fora = fs.mkdtempSync(dir + "/fora-");
  const r = spawnSync(SWEEP, ["--from", dir + "/bom2.csv", "--out", fora], { encoding: "utf8" });
  assert.equal(r.status, 1);
  const motivo = r.stderr.trim().slice(r.stderr.indexOf("bom2.csv: ") + "bom2.csv: ".length);
  assert.match(motivo, /not a sweep table/);
  const recusa = await carrega(p, dir + "/bom2.csv");
  assert.ok(recusa.endsWith(motivo), recusa + " | " + motivo);
  await p.close();
});

// The stopped and the cycles colour as the explorer's map and legend show them over bare ground
// stay at least 20 (CIE76) from every arrival's shade of the legend, for each dichromacy; and
// they are the colours the map paints.
test(nome + ": the map's colours stay apart for colour-blind readers", async () => {
  const p = await explorer();
  await carrega(p, dir + "/um/sweep.csv");
  const c = await p.evaluate(() => {
    const l = document.getElementById("legenda");
    const rgb = e => getComputedStyle(e).backgroundColor.match(/\d+/g).slice(0, 3).map(Number);
    const [parou, ciclo] = [...l.querySelectorAll(".amostra")].map(rgb);
    const b = l.querySelector("canvas"), d = b.getContext("2d").getImageData(0, 0, b.width, 1).data;
    const escala = [];
    for (let x = 0; x < b.width; x++) escala.push([d[4 * x], d[4 * x + 1], d[4 * x + 2]]);
    const m = document.getElementById("map").getContext("2d").getImageData(0, 0, 600, 600).data;
    const cores = new Set();
    for (let i = 0; i < m.length; i += 4) cores.add(m[i] + "," + m[i + 1] + "," + m[i + 2]);
    return { parou, ciclo, escala, noMapa: [parou, ciclo].map(x => cores.has(x.join(","))) };
  });
  assert.deepEqual(c.noMapa, [true, true], "the legend's colours are not on the map");
  for (const v of VISTAS) {
    for (const [n, cor] of [["stopped", c.parou], ["cycles", c.ciclo]]) {
      const perto = Math.min(...c.escala.map(e => delta_e(cor, e, v)));
      assert.ok(perto >= 20, n + " within " + perto.toFixed(1) + " of an arrival, " + v);
    }
    assert.ok(delta_e(c.parou, c.ciclo, v) >= 20, v);
  }
  // The keyboard's cursor inspects the map's points as the pointer does.
  await p.focus("#world");
  await p.keyboard.press("ArrowRight");
  const linha = fs.readFileSync(dir + "/um/sweep.csv", "utf8").split("\n")
    .find(l => l.startsWith("87,16,300,510,270,")).split(",");
  const dito = await texto(p, "hover");
  assert.ok(dito.startsWith("(531, 280): the walk toward (510, 270) " + linha[5] + " "), dito);
  assert.ok(dito.includes(" " + linha[6] + " steps"), dito + " / " + linha);
  await p.close();
});

// Options come from the object's own properties; anything else is refused by its kind.
test(nome + ": sweepCsv refuses what is not its options", async () => {
  const p = await explorer();
  const casos = [
    ["{vary: 'toString'}", "RangeError"], ["{vary: '__proto__'}", "RangeError"],
    ["{vary: 'constructor'}", "RangeError"], ["{vary: 'hasOwnProperty'}", "RangeError"],
    ["'abc'", "TypeError"], ["42", "TypeError"], ["null", "TypeError"], ["[]", "TypeError"],
    ["true", "TypeError"], ["{strid: 10}", "RangeError"], ["{start: 'ab'}", "TypeError"],
    ["{start: [1, 2, 3]}", "TypeError"], ["{stride: '10'}", "RangeError"],
    ["{[Symbol('x')]: 1}", "RangeError"], ["{seed: 2 ** 32}", "RangeError"],
  ];
  const vistos = await p.evaluate(async cs => {
    const r = [];
    for (const [js] of cs) {
      // eslint-disable-next-line no-eval
      r.push(await quelvanos.sweepCsv((0, eval)("(" + js + ")")).then(() => "accepted", e => e.name));
    }
    return r;
  }, casos);
  assert.deepEqual(vistos, casos.map(c => c[1]), JSON.stringify(casos.map((c, i) => [c[0], vistos[i]])));
  // Inherited options are not read: the sweep is the default one over targets.
  const herdado = await p.evaluate(() => quelvanos.sweepCsv(Object.assign(
    Object.create({ vary: "start", seed: 5 }), { stride: 600 })));
  assert.equal(herdado, await p.evaluate(() => quelvanos.sweepCsv({ stride: 600 })));
  assert.equal(herdado.split("\n")[1].split(",").slice(0, 3).join(","), "87,16,300");
  await p.close();
});

// Two dozen sweeps at once share one pool of workers, never more than one a core (eight at most),
// and every one of them resolves to the program's own table; the Sweep button queues in the same
// pool. When workers fail to start, every promise is rejected with the reason, none left hanging,
// and the next sweep works.
test(nome + ": one pool of workers for every sweep, every promise settled", async () => {
  const p = await explorer();
  await p.evaluate(() => {
    const Real = window.Worker;
    window.criados = 0; window.maximo = 0; window.vivos = 0;
    window.Worker = function (u) {
      const w = new Real(u);
      criados++; vivos++; maximo = Math.max(maximo, vivos);
      const t = w.terminate.bind(w);
      w.terminate = () => { vivos--; t(); };
      return w;
    };
  });
  const r = await p.evaluate(async () => {
    document.getElementById("stride").value = "20";
    document.getElementById("sweep").click();
    const todos = [];
    for (let i = 0; i < 24; i++) todos.push(quelvanos.sweepCsv({ stride: 2, seed: i }));
    const feitos = await Promise.allSettled(todos);
    while (document.getElementById("sweep").disabled) await new Promise(f => setTimeout(f, 50));
    return { estados: feitos.map(f => f.status), tamanhos: feitos.map(f => f.value && f.value.length),
             um: feitos[3].value, criados, maximo, nucleos: navigator.hardwareConcurrency,
             botao: document.getElementById("sweep-summary").textContent };
  });
  assert.deepEqual(r.estados, Array(24).fill("fulfilled"));
  assert.ok(r.maximo <= Math.min(8, r.nucleos), JSON.stringify([r.maximo, r.nucleos]));
  assert.ok(r.criados <= Math.min(8, r.nucleos), "workers started anew: " + r.criados);
  assert.match(r.botao, /^900 walks \(targets at stride 20, seed 87\)/);
  fs.mkdirSync(dir + "/tres", { recursive: true });
  roda(SWEEP, ["--out", dir + "/tres", "--stride", "2", "--seed", "3", "--vary", "target"]);
  assert.equal(r.um, fs.readFileSync(dir + "/tres/sweep.csv", "utf8"));
  r.tamanhos.forEach((t, i) => assert.ok(t > 90000 * 20, "sweep " + i + ": " + t));

  await p.close();
});

// Workers that cannot start (their core out of memory, say): every sweep waiting for them is
// rejected with the reason, none is left hanging, and once workers start again sweeps work.
test(nome + ": sweeps whose workers cannot start are rejected with the reason", async () => {
  const p = await explorer();
  const falhas = await p.evaluate(async () => {
    const Real = window.Worker;
    const ruim = URL.createObjectURL(new Blob(["throw new Error('out of memory')"],
                                              { type: "text/javascript" }));
    window.Worker = function () { return new Real(ruim); };
    const todos = [];
    for (let i = 0; i < 6; i++) todos.push(quelvanos.sweepCsv({ stride: 5, seed: i }));
    const prazo = new Promise(f => setTimeout(() => f("hung"), 60000));
    const feitos = await Promise.race([Promise.allSettled(todos), prazo]);
    window.Worker = Real;
    if (feitos === "hung") return "hung";
    const depois = await quelvanos.sweepCsv({ stride: 300 }).then(t => t.split("\n").length);
    return feitos.map(f => f.status + (f.reason ? ": " + f.reason.message : "")).concat([depois]);
  });
  assert.notEqual(falhas, "hung");
  assert.equal(falhas.length, 7);
  for (const f of falhas.slice(0, 6)) assert.match(f, /^rejected: sweep worker: .*out of memory/);
  assert.equal(falhas[6], 6);
  await p.close();
});

// A step past the end opens the last step, however large: no 32-bit wrap to step 0.
test(nome + ": #step past the end opens the last step", async () => {
  const p = await explorer("#seed=87&start=16,300&target=530,280&step=0");
  const total = await texto(p, "total");
  for (const k of ["999999999", "2147483647", "2147483648", "3000000000", "4294967295",
                   "4294967296", "9999999999"]) {
    const h = "#seed=87&start=16,300&target=530,280&step=" + k;
    await p.evaluate(h => { location.hash = h; }, h);
    await p.waitForFunction(h => location.hash !== h, {}, h);
    assert.equal(await texto(p, "step"), total, "#step=" + k);
  }
  await p.close();
});

// ---- rules other than the program's ----------------------------------------------------------

// A folder of its own in the test's folder.
let subs = 0;
function sub(prefixo) {
  const d = dir + "/" + prefixo + ++subs;
  fs.mkdirSync(d);
  return d;
}

// The programs' one line of refusal for a rule, as the page words it: without the program's name,
// the option's dashes and the pointer to --help.
function recusaDoPrograma(regras) {
  const r = spawnSync(SWEEP, [...regras.flatMap(x => ["--rule", x]), "--vary", "none", "--out",
                              sub("recusa")], { encoding: "utf8" });
  assert.equal(r.status, 2, r.stderr);
  assert.equal(r.stderr.split("\n").length, 2, r.stderr);
  const m = /^quelvanos-sweep: --(.*) \(see --help\)\n$/.exec(r.stderr);
  assert.ok(m, r.stderr);
  return m[1];
}
// quelvanos-sweep's table for these options, in a folder of its own.
function tabelaDoPrograma(args) {
  const d = sub("regra");
  roda(SWEEP, ["--out", d, ...args]);
  return fs.readFileSync(d + "/sweep.csv", "utf8");
}

// Every key's values, alone and together: the walk arrives, stops (one rule stands still at the
// start), and cycles; its trace is the recorder's trace.txt byte for byte, and how it ends the
// sweep's row of that walk.
const WALKS = [
  ["box=7,step=3", 87, [16, 300], [90, 30], 300],
  ["box=7,step=3", 5, [400, 100], [20, 500], 1000],
  ["step=2,aim=both", 87, [16, 300], [90, 30], 300],
  ["step=2,aim=both", 5, [400, 100], [20, 500], 1000],
  ["headings=boxes,reversal=off", 87, [16, 300], [90, 30], 300],
  ["steer=off", 5, [400, 100], [20, 500], 1000],
  ["arrive=0", 87, [16, 300], [90, 30], 300],
  ["box=3,step=4,arrive=12", 87, [16, 300], [90, 30], 300],
  ["box=15,step=22,aim=both,steer=off", 5, [400, 100], [20, 500], 1000],
  ["step=1", 87, [16, 300], [90, 30], 300],
  // One step of it lands where it stood, turned, and the walk goes on from there.
  ["step=1", 87, [16, 300], [300, 300], 300],
  ["aim=both", 87, [500, 200], [30, 450], 300],
];
test(nome + ": walks by other rules are the recorder's and the sweep's", async () => {
  const p = await explorer();
  const vistos = new Set();
  for (const [regra, seed, s, t, patches] of WALKS) {
    const d = sub("gravador");
    const pedido = ["--seed", String(seed), "--start", s.join(","), "--target", t.join(","),
                    "--patches", String(patches), "--rule", regra];
    roda(RECORD, ["--out", d, ...pedido]);
    const linha = tabelaDoPrograma(["--vary", "none", ...pedido]).split("\n")[1].split(",");
    const w = await p.evaluate((...a) => quelvanos.walk(...a), seed, s[0], s[1], t[0], t[1],
                               patches, regra);
    const caso = regra + " " + JSON.stringify([seed, s, t, patches]);
    assert.ok(w.trace === fs.readFileSync(d + "/trace.txt", "utf8"), caso + ": the trace differs");
    assert.deepEqual([w.outcome, w.steps, w.end_x, w.end_y, w.cycle, w.length.toFixed(3),
                      w.vegetation],
                     [linha[5], Number(linha[6]), Number(linha[7]), Number(linha[8]),
                      linha[9] === "" ? null : Number(linha[9]), linha[11], Number(linha[12])],
                     caso);
    vistos.add(w.outcome);
  }
  assert.deepEqual([...vistos].sort(), ["arrived", "cycles", "stopped"]);
  // The same walk opened in the view, its steps and its walk.csv saved, are the recorder's: one
  // that cycles, and one with a step that stays on its cell.
  for (const [regra, seed, s, t, patches] of [WALKS[3], WALKS[10]]) {
    const d = sub("gravador");
    roda(RECORD, ["--out", d, "--seed", String(seed), "--start", s.join(","), "--target",
                  t.join(","), "--patches", String(patches), "--rule", regra]);
    await p.goto("file://" + PAGINA + "#seed=" + seed + "&patches=" + patches + "&rule=" + regra +
                 "&start=" + s.join(",") + "&target=" + t.join(",") + "&step=0");
    await p.waitForFunction(() => document.getElementById("status").textContent.startsWith("The walk"));
    const csv = await p.evaluate(() => new Promise(resolve => {
      const antes = URL.createObjectURL;
      URL.createObjectURL = b => { b.text().then(resolve); return antes.call(URL, b); };
      document.getElementById("get-table").click();
    }));
    const esperado = fs.readFileSync(d + "/walk.csv", "utf8");
    assert.ok(csv === esperado, regra + ": walk.csv differs");
    assert.equal(await p.$eval("#total", e => e.textContent),
                 String(esperado.trim().split("\n").length - 1), regra);
  }
  assert.deepEqual(p.queixas, []);
  await p.close();
});

// sweepCsv by one rule and by several (rows rule by rule, the first the baseline), both ways and
// in another world, against quelvanos-sweep --rule's table byte for byte; the program's rule too,
// whose rows carry each walk's length and vegetation.
test(nome + ": sweepCsv by rules is quelvanos-sweep --rule's table", async () => {
  const p = await explorer();
  const casos = [
    [{ stride: 37 }, ["--stride", "37"]],
    [{ stride: 37, rule: "box=9,step=7" }, ["--stride", "37", "--rule", "box=9,step=7"]],
    [{ stride: 41, vary: "start", seed: 5, target: [300, 310],
       rule: ["steer=off", "program", "aim=both,reversal=off"] },
     ["--stride", "41", "--vary", "start", "--seed", "5", "--target", "300,310",
      "--rule", "steer=off", "--rule", "program", "--rule", "aim=both,reversal=off"]],
    [{ stride: 50, patches: 1000, rule: ["headings=boxes", "arrive=20,box=11"] },
     ["--stride", "50", "--patches", "1000", "--rule", "headings=boxes", "--rule",
      "arrive=20,box=11"]],
    // 67 points a side: the workers' blocks of 64 rows run across from one rule to the next.
    [{ stride: 9, rule: ["aim=both", "program", "box=3,step=2"] },
     ["--stride", "9", "--rule", "aim=both", "--rule", "program", "--rule", "box=3,step=2"]],
  ];
  for (const [o, args] of casos) {
    const feita = await p.evaluate(o => quelvanos.sweepCsv(o), o);
    const esperada = tabelaDoPrograma(args);
    assert.ok(feita === esperada, JSON.stringify(o) + ": the table differs, first line " +
              feita.split("\n").findIndex((l, i) => l !== esperada.split("\n")[i]));
  }
  assert.deepEqual(p.queixas, []);
  await p.close();
});

// The address keeps the rule in its canonical spelling, and leaves it out for the program's: the
// controls show it, the walk shown is walked by it, a control changed rewalks and writes it, and
// addresses of the program's rule are as they were.
test(nome + ": the rule goes into the address and comes back out of it", async () => {
  const controles = p => p.evaluate(() => ["box", "step", "arrive", "headings", "reversal", "aim",
                                           "steer"].map(k => document.getElementById("rule-" + k).value));
  const vista = p => p.evaluate(() => [location.hash, document.getElementById("rule-name").textContent,
                                       document.getElementById("outcome").textContent,
                                       document.getElementById("total").textContent]);
  // What the view shows of the walk from (16, 300) to (90, 30) in seed 87 by `regra`.
  const esperado = async (p, regra) => {
    const w = await p.evaluate(r => quelvanos.walk(87, 16, 300, 90, 30, 300, r), regra);
    return w.outcome;
  };
  const casos = [
    ["box=7,step=3", "box=7,step=3", ["7", "3", "5", "slots", "on", "forward", "on"]],
    ["steer=off,box=9", "box=9,steer=off", ["9", "5", "5", "slots", "on", "forward", "off"]],
    ["aim%3Dboth%2Carrive%3D0", "arrive=0,aim=both", ["5", "5", "0", "slots", "on", "both", "on"]],
    ["program", null, ["5", "5", "5", "slots", "on", "forward", "on"]],
    ["box=5,step=5", null, ["5", "5", "5", "slots", "on", "forward", "on"]],
  ];
  for (const [escrita, canonica, valores] of casos) {
    const p = await explorer("#seed=87&rule=" + escrita + "&start=16,300&target=90,30&step=3");
    const [hash, nomeDaRegra, desfecho] = await vista(p);
    assert.equal(hash, "#seed=87" + (canonica ? "&rule=" + canonica : "") +
                       "&start=16,300&target=90,30&step=3", escrita);
    assert.equal(nomeDaRegra, canonica || "program");
    assert.deepEqual(await controles(p), valores, escrita);
    assert.match(desfecho.toLowerCase(), new RegExp("^" +
      { arrived: "arrived", stopped: "stopped", cycles: "cycles" }[await esperado(p, canonica || "program")]));
    assert.equal(await p.$eval("#rule-message", e => e.textContent), "");
    await p.close();
  }
  // Addresses without a rule stay exactly as they were.
  for (const velho of ["#seed=87&start=16,300&target=530,280&step=48",
                       "#seed=87&patches=1000&start=16,300&target=530,280&step=7"]) {
    const p = await explorer(velho);
    assert.equal((await vista(p))[0], velho);
    await p.close();
  }

  // The controls: each change walks again by the rule they spell and writes it into the address.
  const p = await explorer("#seed=87&start=16,300&target=90,30&step=0");
  const passos = async r => {
    const w = await p.evaluate(r => quelvanos.walk(87, 16, 300, 90, 30, 300, r), r);
    return String(w.outcome === "cycles" ? w.steps + w.cycle : w.steps);
  };
  const muda = async (id, v) => {
    if (id === "rule-step" || id === "rule-arrive") {
      await p.$eval("#" + id, (e, v) => { e.value = v; e.dispatchEvent(new Event("change")); }, v);
    } else {
      await p.select("#" + id, v);
    }
  };
  for (const [id, v, regra] of [["rule-steer", "off", "steer=off"],
                                 ["rule-box", "7", "box=7,steer=off"],
                                 ["rule-step", "3", "box=7,step=3,steer=off"],
                                 ["rule-headings", "boxes", "box=7,step=3,headings=boxes,steer=off"],
                                 ["rule-arrive", "12", "box=7,step=3,arrive=12,headings=boxes,steer=off"],
                                 ["rule-reversal", "off", "box=7,step=3,arrive=12,headings=boxes,reversal=off,steer=off"],
                                 ["rule-aim", "both", "box=7,step=3,arrive=12,headings=boxes,reversal=off,aim=both,steer=off"]]) {
    await muda(id, v);
    const [hash, nomeDaRegra, , total] = await vista(p);
    // The new walk plays from its start, as after a new seed.
    assert.equal(hash.replace(/&step=\d+$/, ""), "#seed=87&rule=" + regra +
                 "&start=16,300&target=90,30", id);
    assert.equal(nomeDaRegra, regra);
    assert.equal(total, await passos(regra), regra);
  }
  // Back to the program's values, one at a time: the last one leaves the rule out.
  for (const [id, v] of [["rule-aim", "forward"], ["rule-reversal", "on"], ["rule-arrive", "5"],
                         ["rule-headings", "slots"], ["rule-step", "5"], ["rule-box", "5"],
                         ["rule-steer", "on"]])
    await muda(id, v);
  assert.equal((await vista(p))[0].replace(/&step=\d+$/, ""), "#seed=87&start=16,300&target=90,30");
  assert.equal((await vista(p))[3], await passos("program"));
  assert.deepEqual(p.queixas, []);
  await p.close();
});

// A rule the command line refuses is refused in its words: in the address (the message shown, the
// program's rule walked and the address without it), by the controls (the rule they had kept),
// and by walk() and sweepCsv() as a RangeError; a rule that is not text is a TypeError.
test(nome + ": a rule the command line refuses is refused in its words", async () => {
  for (const regra of ["box=4", "step=9", "wind=3", "box=7,box=9", "steer=maybe", "", "box",
                       "box=7,steer=off,"]) {
    const esperada = recusaDoPrograma([regra]);
    const p = await explorer("#seed=87&rule=" + regra + "&start=16,300&target=90,30&step=2");
    assert.equal(await p.$eval("#rule-message", e => e.textContent), esperada, regra);
    assert.equal(await p.$eval("#rule-name", e => e.textContent), "program");
    assert.equal(await p.evaluate(() => location.hash), "#seed=87&start=16,300&target=90,30&step=2");
    const api = await p.evaluate(async r => {
      const pega = async f => { try { await f(); return "accepted"; } catch (e) { return e.name + ": " + e.message; } };
      return [await pega(() => quelvanos.walk(87, 16, 300, 90, 30, 300, r)),
              await pega(() => quelvanos.sweepCsv({ stride: 600, rule: r })),
              await pega(() => quelvanos.sweepCsv({ stride: 600, rule: ["program", r] }))];
    }, regra);
    assert.deepEqual(api, Array(3).fill("RangeError: " + esperada), regra);
    await p.close();
  }
  // What is no printable character is written as an escape, and the message stays one line.
  const q = await explorer("#seed=87&rule=box=%097%0A&start=16,300&target=90,30&step=0");
  assert.equal(await q.$eval("#rule-message", e => e.textContent),
               "rule 'box=\\t7\\n': box takes an odd number from 3 to 15, not '\\t7\\n'");
  await q.close();

  const p = await explorer("#seed=87&rule=steer=off&start=16,300&target=90,30&step=0");
  // Box 3 leaves the step of 5 too long for it: refused, and the rule stays steer=off.
  await p.select("#rule-box", "3");
  assert.equal(await p.$eval("#rule-message", e => e.textContent),
               recusaDoPrograma(["box=3,steer=off"]));
  assert.equal(await p.$eval("#rule-box", e => e.value), "5");
  assert.equal(await p.evaluate(() => location.hash), "#seed=87&rule=steer=off&start=16,300&target=90,30&step=0");
  // A rule given twice, however spelt, and no rule or rules that are not text.
  const dupla = await p.evaluate(() => quelvanos.sweepCsv({ rule: ["box=7", "program", "box=7,step=5"] })
    .then(() => "accepted", e => e.name + ": " + e.message));
  assert.equal(dupla, "RangeError: " + recusaDoPrograma(["box=7", "program", "box=7,step=5"]));
  const tipos = await p.evaluate(async () => {
    const pega = async f => { try { await f(); return "accepted"; } catch (e) { return e.name; } };
    return [await pega(() => quelvanos.walk(87, 16, 300, 90, 30, 300, 7)),
            await pega(() => quelvanos.walk(87, 16, 300, 90, 30, 300, null)),
            await pega(() => quelvanos.sweepCsv({ rule: [] })),
            await pega(() => quelvanos.sweepCsv({ rule: [5] })),
            await pega(() => quelvanos.sweepCsv({ rule: { box: 7 } }))];
  });
  assert.deepEqual(tipos, ["TypeError", "TypeError", "RangeError", "TypeError", "TypeError"]);
  // A rule of two lines is one rule, refused, not two.
  const linhas = await p.evaluate(() => {
    try { quelvanos.walk(87, 16, 300, 90, 30, 300, "box=7\nsteer=off"); return "accepted"; }
    catch (e) { return e.message; }
  });
  assert.equal(linhas, "rule 'box=7\\nsteer=off': box takes an odd number from 3 to 15, not " +
                       "'7\\nsteer=off'");
  assert.deepEqual(p.queixas, []);
  await p.close();
});

// The Sweep button walks by the page's rule (its map sweep.png's for that rule); a table of one
// rule loaded makes that rule the page's, and one of two rules is refused with what it is.
test(nome + ": the sweep and a loaded table go by the rule", async () => {
  const d = sub("mapa");
  roda(SWEEP, ["--out", d, "--stride", "30", "--rule", "box=9,steer=off"]);
  const png = le_png(d + "/sweep.png");
  const p = await explorer("#seed=87&rule=steer=off,box=9&start=16,300&target=530,280&step=0");
  await p.$eval("#stride", e => { e.value = "30"; });
  await p.click("#sweep");
  await p.waitForFunction(() => / arrived, /.test(document.getElementById("sweep-summary").textContent));
  assert.match(await resumo(p), /seed 87, rule box=9,steer=off\)/);
  const mapa = await p.evaluate(() => Array.from(document.getElementById("map").getContext("2d")
    .getImageData(0, 0, 600, 600).data));
  let diferem = 0;
  for (let i = 0; i < 600 * 600; i++)
    for (let c = 0; c < 3; c++) if (mapa[i * 4 + c] !== png.data[i * 4 + c]) { diferem++; break; }
  assert.equal(diferem, 0);

  const outra = sub("tabela");
  roda(SWEEP, ["--out", outra, "--stride", "60", "--rule", "headings=boxes,arrive=9"]);
  await carrega(p, outra + "/sweep.csv");
  assert.equal(await p.$eval("#rule-name", e => e.textContent), "arrive=9,headings=boxes");
  assert.match(await p.evaluate(() => location.hash), /&rule=arrive=9,headings=boxes&/);
  const duas = sub("duas");
  roda(SWEEP, ["--out", duas, "--stride", "60", "--rule", "program", "--rule", "steer=off"]);
  assert.equal(await carrega(p, duas + "/sweep.csv"), "sweep.csv: a table of 2 rules: the " +
               "explorer shows one rule's walks at a time (quelvanos-sweep --from draws them all)");
  assert.deepEqual(p.queixas, []);
  await p.close();
});

// After a rule chosen, one refused and a reload, the rule's controls show the rule the address
// holds and the page walks by, whatever the browser would put back into them.
test(nome + ": a reload shows the rule the page walks by", async () => {
  const p = await explorer("#seed=87&start=16,300&target=90,30&step=0");
  await p.select("#rule-steer", "off");
  await p.select("#rule-box", "3");
  const controles = () => p.evaluate(() => [location.hash.replace(/&step=\d+$/, ""),
    ...["box", "step", "arrive", "headings", "reversal", "aim", "steer", "name", "message"]
      .map(k => { const e = document.getElementById("rule-" + k); return e.value ?? e.textContent; })]);
  const esperados = ["#seed=87&rule=steer=off&start=16,300&target=90,30", "5", "5", "5", "slots",
                     "on", "forward", "off", "steer=off"];
  assert.deepEqual((await controles()).slice(0, 9), esperados);
  await p.reload();
  await p.waitForFunction(() => document.getElementById("status").textContent.startsWith("The walk"));
  assert.deepEqual(await controles(), [...esperados, ""]);
  assert.deepEqual(p.queixas, []);
  await p.close();
});

// Times the explorer's own sweep in a real browser against quelvanos-sweep on the same options:
// medians of a few runs each, interleaved, and their ratio. Usage:
//   node bench/explorador.mjs EXPLORER.html QUELVANOS-SWEEP [STRIDE] [RUNS]
// QUELVANOS_NAVEGADOR=firefox drives Firefox ESR instead of Chromium.
import { abre, aba, nome } from "../tests/navegadores/navegadores.mjs";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { pathToFileURL } from "node:url";

const [pagina, varredor, passoTexto = "1", vezesTexto = "5"] = process.argv.slice(2);
if (!pagina || !varredor) {
  console.error("usage: node bench/explorador.mjs EXPLORER.html QUELVANOS-SWEEP [STRIDE] [RUNS]");
  process.exit(2);
}
const passo = Number(passoTexto);
const vezes = Number(vezesTexto);
const mediana = v => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];

const pasta = fs.mkdtempSync(path.join(os.tmpdir(), "quelvanos-bench-web-"));
process.on("exit", () => fs.rmSync(pasta, { recursive: true, force: true }));

// The native sweep writes the same table; --jobs 1 because the page's figure below is for one
// sweep on the page's pool, compared as the page is used.
function nativo(jobs) {
  const t0 = process.hrtime.bigint();
  execFileSync(varredor, ["--stride", String(passo), "--jobs", String(jobs), "--out", pasta],
               { stdio: "ignore" });
  return Number(process.hrtime.bigint() - t0) / 1e6;
}

const navegador = await abre();
try {
  const p = await aba(navegador);
  await p.goto(pathToFileURL(path.resolve(pagina)).href);
  await p.evaluate(() => window.quelvanos.ready);
  const nucleos = await p.evaluate(() => navigator.hardwareConcurrency);
  // The page's rows must be the program's: a timing of a different table would mean nothing.
  const csv = await p.evaluate(s => window.quelvanos.sweepCsv({ stride: s }), passo);
  nativo(1);
  if (csv !== fs.readFileSync(path.join(pasta, "sweep.csv"), "utf8"))
    throw new Error("the page's table differs from quelvanos-sweep's");
  const web = [], um = [], todos = [];
  for (let i = 0; i < vezes; i++) {
    web.push(await p.evaluate(async s => {
      const t0 = performance.now();
      await window.quelvanos.sweepCsv({ stride: s });
      return performance.now() - t0;
    }, passo));
    um.push(nativo(1));
    todos.push(nativo(os.cpus().length));
  }
  const w = mediana(web), n1 = mediana(um), nn = mediana(todos);
  console.log(`explorer in ${nome} (${nucleos} cores seen): sweepCsv at stride ${passo}, ` +
              `median of ${vezes}: ${w.toFixed(0)} ms`);
  console.log(`quelvanos-sweep --stride ${passo}: one thread ${n1.toFixed(0)} ms, ` +
              `${os.cpus().length} threads ${nn.toFixed(0)} ms`);
  console.log(`the page against one native thread: ${(w / n1).toFixed(2)} x; ` +
              `against every core: ${(w / nn).toFixed(2)} x`);
} finally {
  await navegador.close();
}

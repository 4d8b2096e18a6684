// The page tests' shared parts: Debian's Chromium or Firefox ESR started headless with a fresh
// profile and driven through puppeteer-core (Firefox over WebDriver BiDi), screenshots decoded,
// axe-core's audit, the colour-vision simulation and the programs that write the pages.
import puppeteer from "puppeteer-core";
import { PNG } from "pngjs";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { createRequire } from "node:module";

const require = createRequire(import.meta.url);

// Which browser this run drives: QUELVANOS_NAVEGADOR, chromium (the default) or firefox.
export const nome = process.env.QUELVANOS_NAVEGADOR || "chromium";
const binarios = {
  chromium: process.env.QUELVANOS_CHROMIUM || "/usr/bin/chromium",
  firefox: process.env.QUELVANOS_FIREFOX || "/usr/bin/firefox-esr",
};

// A folder of the test's own, removed at exit.
export function pasta(prefixo) {
  const d = fs.mkdtempSync(path.join(os.tmpdir(), "quelvanos-" + prefixo + "-"));
  process.on("exit", () => fs.rmSync(d, { recursive: true, force: true }));
  return d;
}

// The browser, headless, with no network to reach and nothing of a former profile.
export async function abre() {
  const exe = binarios[nome];
  if (!exe || !fs.existsSync(exe))
    throw new Error("no " + nome + " at " + exe + " (scripts/setup installs Debian's)");
  const perfil = pasta("perfil");
  if (nome === "firefox") {
    return puppeteer.launch({
      browser: "firefox", executablePath: exe, headless: true, userDataDir: perfil,
      extraPrefsFirefox: {
        "network.proxy.type": 1, "network.proxy.http": "127.0.0.1", "network.proxy.http_port": 9,
        "network.proxy.ssl": "127.0.0.1", "network.proxy.ssl_port": 9,
        "browser.safebrowsing.malware.enabled": false, "app.update.enabled": false,
      },
    });
  }
  const args = ["--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--disable-dev-shm-usage", "--allow-file-access-from-files"];
  // Chromium's sandbox cannot start as root; users run it with theirs.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return puppeteer.launch({ browser: "chrome", executablePath: exe, headless: true,
                            userDataDir: perfil, args });
}

// A tab of `largura` x `altura` CSS pixels, at one device pixel a CSS pixel unless told.
export async function aba(navegador, largura = 1280, altura = 900, escala = 1, movel = false) {
  const p = await navegador.newPage();
  await p.setViewport({ width: largura, height: altura, deviceScaleFactor: escala,
                        isMobile: movel, hasTouch: movel });
  const queixas = [];
  p.on("pageerror", e => queixas.push(String(e)));
  p.on("console", m => { if (m.type() === "error") queixas.push(m.text()); });
  p.queixas = queixas;
  return p;
}

// What the tab shows, as { width, height, data } with RGBA bytes.
export async function captura(p) {
  return PNG.sync.read(Buffer.from(await p.screenshot({ type: "png" })));
}
export function le_png(arquivo) {
  return PNG.sync.read(fs.readFileSync(arquivo));
}

// Where `imagem` (a decoded PNG) is painted in `tela`, searched within `raio` pixels of
// (x0, y0): the offset at which the most of its pixels match, and how many did (of those tried).
export function onde_esta(tela, imagem, x0, y0, raio = 4) {
  let melhor = { x: NaN, y: NaN, iguais: -1, de: 0 };
  const cx = Math.round(x0), cy = Math.round(y0);
  for (let oy = cy - raio; oy <= cy + raio; oy++) {
    for (let ox = cx - raio; ox <= cx + raio; ox++) {
      let iguais = 0, de = 0;
      for (let y = 0; y < imagem.height; y += 3) {
        for (let x = 0; x < imagem.width; x += 3) {
          const tx = ox + x, ty = oy + y;
          if (tx < 0 || ty < 0 || tx >= tela.width || ty >= tela.height) continue;
          de++;
          const a = (y * imagem.width + x) * 4, b = (ty * tela.width + tx) * 4;
          if (Math.abs(imagem.data[a] - tela.data[b]) <= 2 &&
              Math.abs(imagem.data[a + 1] - tela.data[b + 1]) <= 2 &&
              Math.abs(imagem.data[a + 2] - tela.data[b + 2]) <= 2) iguais++;
        }
      }
      if (iguais > melhor.iguais) melhor = { x: ox, y: oy, iguais, de };
    }
  }
  return melhor;
}

// axe-core over the page as it stands: its violations of any impact, one line each.
export async function auditoria(p) {
  const fonte = fs.readFileSync(require.resolve("axe-core/axe.min.js"), "utf8");
  await p.evaluate(fonte);
  const v = await p.evaluate(async () => {
    const r = await window.axe.run(document, { resultTypes: ["violations"] });
    return r.violations.map(x => x.id + " (" + x.impact + "): " +
                            x.nodes.map(n => n.target.join(" ")).join(", "));
  });
  return v;
}

// The element the keyboard is on, as a short description.
export async function foco(p) {
  return p.evaluate(() => {
    const e = document.activeElement;
    return e ? e.tagName.toLowerCase() + (e.id ? "#" + e.id : "") : "";
  });
}

// Every focusable control's accessible name, from the browser's own accessibility tree.
export async function nomes(p) {
  const raiz = await p.accessibility.snapshot({ interestingOnly: false });
  const todos = [];
  const anda = n => {
    if (!n) return;
    todos.push(n);
    (n.children || []).forEach(anda);
  };
  anda(raiz);
  return todos;
}

// Colour as a reader with a dichromacy sees it (Machado, Oliveira and Fernandes 2009, severity
// 1), and the CIE76 distance between two colours so seen.
const MATRIZES = {
  normal: [[1, 0, 0], [0, 1, 0], [0, 0, 1]],
  protanopia: [[0.152286, 1.052583, -0.204868], [0.114503, 0.786281, 0.099216],
               [-0.003882, -0.048116, 1.051998]],
  deuteranopia: [[0.367322, 0.860646, -0.227968], [0.280085, 0.672501, 0.047413],
                 [-0.011820, 0.042940, 0.968881]],
  tritanopia: [[1.255528, -0.076749, -0.178779], [-0.078411, 0.930809, 0.147602],
               [0.004733, 0.691367, 0.303900]],
};
export const VISTAS = Object.keys(MATRIZES);
const lin = c => { c /= 255; return c <= 0.04045 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4; };
const cod = l => {
  l = Math.min(1, Math.max(0, l));
  return Math.round((l <= 0.0031308 ? 12.92 * l : 1.055 * l ** (1 / 2.4) - 0.055) * 255);
};
function lab(rgb, vista) {
  const m = MATRIZES[vista], l = rgb.map(lin);
  const s = m.map(r => lin(cod(r[0] * l[0] + r[1] * l[1] + r[2] * l[2])));
  const X = (0.4124 * s[0] + 0.3576 * s[1] + 0.1805 * s[2]) / 0.95047;
  const Y = 0.2126 * s[0] + 0.7152 * s[1] + 0.0722 * s[2];
  const Z = (0.0193 * s[0] + 0.1192 * s[1] + 0.9505 * s[2]) / 1.08883;
  const d = 6 / 29, f = t => (t > d ** 3 ? Math.cbrt(t) : t / (3 * d * d) + 4 / 29);
  return [116 * f(Y) - 16, 500 * (f(X) - f(Y)), 200 * (f(Y) - f(Z))];
}
export function delta_e(a, b, vista) {
  const p = lab(a, vista), q = lab(b, vista);
  return Math.hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

// Runs a program to its end; its standard output.
export function roda(binario, args, ambiente = {}) {
  return execFileSync(binario, args, { encoding: "utf8", stdio: ["ignore", "pipe", "pipe"],
                                       env: { ...process.env, ...ambiente } });
}

export function precisa(variavel) {
  const v = process.env[variavel];
  if (!v) throw new Error(variavel + " is not set (CTest sets it)");
  return v;
}

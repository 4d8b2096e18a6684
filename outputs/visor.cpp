// Builds walk.html: data (palette, run-length first frame, steps) and the viewer's page and script.
#include "visor.h"

#include <cstdio>
#include <sstream>

namespace {

// The page around the data; @DATA@ is replaced by the walk's own.
const char *const kPagina = R"HTML(<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>Quelvanos: the walk, step by step</title>
<style>
  body { margin: 0; padding: 12px; font: 14px/1.35 system-ui, sans-serif; color: #1d2428;
         background: #eef1f0; }
  main { display: flex; gap: 16px; align-items: flex-start; }
  #vista { position: relative; flex: none; overflow: auto; max-width: calc(100vw - 420px);
           max-height: calc(100vh - 24px); background: #fff; box-shadow: 0 0 0 1px #c5ccca; }
  #vista canvas { display: block; image-rendering: pixelated; }
  #marker { position: absolute; left: 0; top: 0; pointer-events: none; }
  aside { width: 380px; flex: none; }
  h1 { font-size: 18px; margin: 0 0 4px; }
  .legenda { margin: 0 0 10px; font-size: 12px; }
  .legenda span { display: inline-block; width: 10px; height: 10px; margin: 0 3px 0 8px;
                  vertical-align: -1px; box-shadow: 0 0 0 1px #0003; }
  .legenda span:first-child { margin-left: 0; }
  .controles { display: flex; flex-wrap: wrap; gap: 6px; align-items: center; margin: 8px 0; }
  button { font: inherit; min-width: 36px; padding: 3px 8px; }
  #slider { width: 100%; margin: 4px 0 8px; }
  .passo { font-size: 16px; margin: 4px 0; }
  #step { font-weight: 600; font-variant-numeric: tabular-nums; }
  dl { display: grid; grid-template-columns: auto 1fr; gap: 2px 10px; margin: 8px 0; }
  dt { color: #56605f; }
  dd { margin: 0; font-variant-numeric: tabular-nums; }
  #caixas { display: grid; grid-template-columns: repeat(2, 84px); gap: 3px; margin: 6px 0; }
  #caixas div { border: 1px solid #aab3b1; background: #fff; padding: 4px 6px; font-size: 12px;
                font-variant-numeric: tabular-nums; }
  #caixas div b { display: block; font-size: 15px; }
  #caixas div.quero { border-color: #1d2428; border-width: 2px; padding: 3px 5px; }
  #caixas div.menor { background: #ffd54a; }
  .nota { font-size: 12px; color: #56605f; }
</style>
</head>
<body>
<main>
  <div id="vista">
    <canvas id="frame" width="600" height="600"></canvas>
    <canvas id="marker" width="600" height="600"></canvas>
  </div>
  <aside>
    <h1>Quelvanos: the walk, step by step</h1>
    <p class="legenda"><span style="background:#98fb98"></span>density 1<span
      style="background:#00ff7f"></span>2<span style="background:#00ff00"></span>3&ndash;4<span
      style="background:#32cd32"></span>5&ndash;6<span style="background:#228b22"></span>7<span
      style="background:#708090"></span>trail</p>
    <div class="controles">
      <button id="first" title="Home">|&#x25C0;</button>
      <button id="prev" title="Left arrow">&#x25C0;</button>
      <button id="play" title="Space">Play</button>
      <button id="next" title="Right arrow">&#x25B6;</button>
      <button id="last" title="End">&#x25B6;|</button>
      <label>Speed <select id="speed">
        <option value="2">2 fps</option><option value="5">5 fps</option>
        <option value="10" selected>10 fps</option><option value="20">20 fps</option>
        <option value="50">50 fps</option></select></label>
      <label>Zoom <select id="zoom">
        <option value="1" selected>1&times;</option><option value="2">2&times;</option>
        <option value="3">3&times;</option><option value="4">4&times;</option>
        <option value="6">6&times;</option><option value="8">8&times;</option></select></label>
    </div>
    <input id="slider" type="range" min="0" value="0" step="1" aria-label="Step">
    <div class="passo">Step <span id="step">0</span> of <span id="total">0</span></div>
    <dl>
      <dt>Position</dt><dd id="position"></dd>
      <dt>Toward target</dt><dd id="target"></dd>
      <dt>Heading taken</dt><dd id="heading"></dd>
      <dt>Turned</dt><dd id="turned"></dd>
    </dl>
    <div id="caixas">
      <div id="box0"></div><div id="box4"></div>
      <div id="box3"></div><div id="box5"></div>
      <div id="box1"></div><div id="box2"></div>
    </div>
    <p class="nota">The six boxes around the robot, trace densities (sum of 25 cells &minus; 25)
      &divide; 100: own column on the left, the column ahead on the right. The outlined box holds
      the point it aimed at; a highlighted box is the least dense one it turned to.</p>
    <p class="nota">Keys: space play/pause, &larr; &rarr; step, Home, End. Open with
      <code>#step=N</code> to start paused after step N.</p>
  </aside>
</main>
<script>
"use strict";
const walk = @DATA@;
(function () {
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
  const frame = document.getElementById("frame"), marker = document.getElementById("marker");
  const ctx = frame.getContext("2d"), mctx = marker.getContext("2d");
  const $ = id => document.getElementById(id);
  const slider = $("slider"), play = $("play");
  slider.max = String(last);
  $("total").textContent = String(last);
  let atual = 0, timer = null;

  // Frame after step n: the start-up frame with the cells of steps 1..n in their colours.
  function pinta(n) {
    const img = new ImageData(new Uint8ClampedArray(base), W, H);
    for (let k = 0; k < n; k++) {
      const s = steps[k], c = rgb[s.color], q = (s.ny * W + s.nx) * 4;
      img.data[q] = c[0]; img.data[q + 1] = c[1]; img.data[q + 2] = c[2]; img.data[q + 3] = 255;
    }
    ctx.putImageData(img, 0, 0);
    const x = n === 0 ? walk.start[0] : steps[n - 1].nx, y = n === 0 ? walk.start[1] : steps[n - 1].ny;
    mctx.clearRect(0, 0, W, H);
    mctx.strokeStyle = "#d0021b";
    mctx.lineWidth = 2;
    mctx.strokeRect(x - 5, y - 5, 11, 11);
  }

  function mostra(n) {
    n = Math.max(0, Math.min(last, n | 0));
    atual = n;
    pinta(n);
    slider.value = String(n);
    $("step").textContent = String(n);
    for (let b = 0; b < 6; b++) { $("box" + b).className = ""; $("box" + b).innerHTML = ""; }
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
    const nomes = ["own, upper", "own, lower", "ahead, lower", "own, middle", "ahead, upper",
                   "ahead, middle"];
    for (let b = 0; b < 6; b++) {
      const el = $("box" + b);
      el.innerHTML = "<b>" + s.boxes[b] + "</b>" + nomes[b];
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
  $("zoom").onchange = () => {
    const z = Number($("zoom").value);
    for (const c of [frame, marker]) { c.style.width = W * z + "px"; c.style.height = H * z + "px"; }
  };
  document.addEventListener("keydown", e => {
    if (e.target && e.target.tagName === "SELECT") return;
    const acoes = { " ": alterna, ArrowLeft: () => { para(); mostra(atual - 1); },
                    ArrowRight: () => { para(); mostra(atual + 1); },
                    Home: () => { para(); mostra(0); }, End: () => { para(); mostra(last); } };
    const f = acoes[e.key];
    if (f) { e.preventDefault(); f(); }
  });
  function doFragmento() {
    const m = /(?:^#|&)step=(\d+)/.exec(location.hash);
    para();
    mostra(m ? Math.min(Number(m[1]), last) : 0);
  }
  window.addEventListener("hashchange", doFragmento);
  doFragmento();
})();
</script>
</body>
</html>
)HTML";

std::string hex(std::uint32_t cor) {
    char b[8];
    std::snprintf(b, sizeof b, "%06x", static_cast<unsigned>(cor & 0xFFFFFFu));
    return b;
}

// A number from the trace, kept as the text it was written as.
std::string texto_js(const std::string &s) {
    std::string r = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') r += '\\';
        if (static_cast<unsigned char>(c) >= 0x20) r += c;
    }
    return r + "\"";
}

} // namespace

std::string visor::pagina(const filme &f, const tabela &t) {
    std::ostringstream d;
    d << "{\"width\":" << f.largura() << ",\"height\":" << f.altura() << ",\"palette\":[";
    for (std::size_t i = 0; i < f.paleta().size(); i++)
        d << (i ? "," : "") << '"' << hex(f.paleta()[i]) << '"';
    d << "],\"runs\":[";
    const std::vector<std::uint8_t> &p = f.primeiro();
    bool primeiro = true;
    for (std::size_t i = 0; i < p.size();) {
        std::size_t j = i;
        while (j < p.size() && p[j] == p[i])
            j++;
        d << (primeiro ? "" : ",") << int(p[i]) << ',' << (j - i);
        primeiro = false;
        i = j;
    }
    d << "],\"start\":[";
    if (!t.linhas().empty()) d << t.linhas().front().x << ',' << t.linhas().front().y;
    d << "],\"steps\":[";
    const std::vector<std::uint32_t> &fim = f.ultimo();
    for (std::size_t k = 0; k < t.linhas().size(); k++) {
        const tabela::linha &l = t.linhas()[k];
        // The palette index of the cell's colour in the last frame, where every trail cell shows.
        int cor = 0;
        const std::size_t onde = static_cast<std::size_t>(l.ny) * f.largura() + l.nx;
        if (l.nx >= 0 && l.ny >= 0 && l.nx < f.largura() && l.ny < f.altura()) {
            for (std::size_t c = 0; c < f.paleta().size(); c++)
                if (f.paleta()[c] == fim[onde]) cor = static_cast<int>(c);
        }
        d << (k ? ",\n" : "\n") << "{\"x\":" << l.x << ",\"y\":" << l.y
          << ",\"target\":" << texto_js(l.rumo_alvo) << ",\"boxes\":[";
        for (std::size_t b = 0; b < l.caixa.size(); b++)
            d << (b ? "," : "") << texto_js(l.caixa[b]);
        d << "],\"heading\":" << texto_js(l.rumo) << ",\"turned\":" << (l.area >= 0 ? 1 : 0)
          << ",\"wanted\":" << l.quero << ",\"least\":" << l.area << ",\"nx\":" << l.nx
          << ",\"ny\":" << l.ny << ",\"color\":" << cor << "}";
    }
    d << "]}";
    std::string pagina = kPagina;
    const std::string marca = "@DATA@";
    pagina.replace(pagina.find(marca), marca.size(), d.str());
    return pagina;
}

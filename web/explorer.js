// The explorer's script: the page's controls over the core (criaNucleo), the walk's playback,
// the sweep in workers, the address that keeps the view, and the page API window.quelvanos.
"use strict";
(function () {
  const W = 600, H = 600;
  const FIM = ["walking", "arrived", "stopped", "cycles"];
  const $ = id => document.getElementById(id);
  const decodifica = new TextDecoder();

  // ---- the core -------------------------------------------------------------------------------
  let nucleo = null;
  const ready = criaNucleo().then(m => { nucleo = m; });

  function texto(ptr, n) { return decodifica.decode(nucleo.HEAPU8.slice(ptr, ptr + n)); }
  function inteiros(ptr, n) { return new Int32Array(nucleo.HEAP32.buffer, ptr, n).slice(); }

  function ponto(v, nome) {
    if (!Number.isInteger(v) || v < 0 || v >= W) throw new RangeError(nome + " must be 0 to 599");
    return v;
  }
  function semente(v) {
    if (!Number.isInteger(v) || v < 0 || v > 4294967295)
      throw new RangeError("seed must be 0 to 4294967295");
    return v;
  }
  // The world's vegetation patches: 300 as the program's when left out.
  function manchas(v) {
    if (v === undefined) return 300;
    if (!Number.isInteger(v) || v < 0 || v > 100000)
      throw new RangeError("patches must be 0 to 100000");
    return v;
  }

  // The walk from the core with all the page shows of it, in the world of that seed and patch
  // count.
  function caminha(seed, sx, sy, tx, ty, soAoFim, patches) {
    nucleo._qv_usa_manchas(patches);
    const n = nucleo._qv_caminha(seed >>> 0, sx, sy, tx, ty, soAoFim ? 0 : 1);
    const r = inteiros(nucleo._qv_resultado(), 5);
    if (soAoFim) {
      return { como: r[0], passos: r[1], fim: [r[2], r[3]], periodo: r[4],
               trace: texto(nucleo._qv_traco(), nucleo._qv_traco_tamanho()) };
    }
    const csv = texto(nucleo._qv_tabela(), nucleo._qv_tabela_tamanho());
    return {
      seed, start: [sx, sy], target: [tx, ty], como: r[0], passos: r[1], fim: [r[2], r[3]],
      periodo: r[4], n, p: inteiros(nucleo._qv_passos(), n * 7),
      trace: texto(nucleo._qv_traco(), nucleo._qv_traco_tamanho()), csv,
      linhas: csv.split("\n").slice(1, n + 1).map(l => l.split(",")),
      quadro: new ImageData(new Uint8ClampedArray(nucleo.HEAPU8.slice(nucleo._qv_quadro(),
                                                  nucleo._qv_quadro() + W * H * 4)), W, H),
    };
  }

  function resumo(c) {
    return { outcome: FIM[c.como], steps: c.passos, end_x: c.fim[0], end_y: c.fim[1],
             cycle: c.como === 3 ? c.periodo : null };
  }

  // ---- the sweep: rows in workers, each with its own core -------------------------------------
  const VARIA = { target: 0, start: 1 };
  function plano(o) {
    const vary = o.vary === undefined ? "target" : o.vary;
    if (!(vary in VARIA)) throw new RangeError("vary must be \"target\" or \"start\"");
    const stride = o.stride === undefined ? 10 : o.stride;
    if (!Number.isInteger(stride) || stride < 1 || stride > 600)
      throw new RangeError("stride must be 1 to 600");
    const start = o.start === undefined ? [16, 300] : o.start;
    const target = o.target === undefined ? [530, 280] : o.target;
    ponto(start[0], "start x"); ponto(start[1], "start y");
    ponto(target[0], "target x"); ponto(target[1], "target y");
    const lado = Math.floor((W - 1) / stride) + 1;
    return { seed: semente(o.seed === undefined ? 87 : o.seed), vary, stride, start, target, lado,
             linhas: lado * lado, patches: manchas(o.patches) };
  }
  // Rows [de, ate) of a plan: end, steps, x, y, period for each.
  function varre_aqui(m, pl, de, ate) {
    m._qv_usa_manchas(pl.patches);
    const ptr = m._qv_varre_linhas(VARIA[pl.vary], pl.stride, pl.seed >>> 0, pl.start[0],
                                   pl.start[1], pl.target[0], pl.target[1], de, ate);
    return new Int32Array(m.HEAP32.buffer, ptr, (ate - de) * 5).slice();
  }

  let urlDoTrabalhador = null;
  function trabalhador() {
    if (urlDoTrabalhador === null) {
      // The worker is this page's own core and the few lines below, from a blob: nothing fetched.
      const corpo = "\"use strict\";\n" + $("nucleo").textContent + "\n" +
        varre_aqui.toString() + "\n" +
        "const VARIA = " + JSON.stringify(VARIA) + ";\n" +
        "const nucleo = criaNucleo();\n" +
        "self.onmessage = e => nucleo.then(m => {\n" +
        "  const { pl, de, ate, passo } = e.data;\n" +
        "  for (let k = de; k < ate; k += passo) {\n" +
        "    const r = varre_aqui(m, pl, k, Math.min(ate, k + passo));\n" +
        "    self.postMessage({ de: k, r }, [r.buffer]);\n" +
        "  }\n" +
        "  self.postMessage({ fim: true });\n" +
        "});\n";
      urlDoTrabalhador = URL.createObjectURL(new Blob([corpo], { type: "text/javascript" }));
    }
    return new Worker(urlDoTrabalhador);
  }

  // Sweeps a plan; `progresso(feitas, total)` as rows come in; resolves to the rows' results.
  // `cancela` set to a function that stops it.
  function varre(pl, progresso, controle) {
    const total = pl.linhas, resultados = new Int32Array(total * 5);
    let feitas = 0;
    const passo = Math.max(1, Math.min(pl.lado, 64));
    const n = Math.max(1, Math.min(navigator.hardwareConcurrency || 2, 8, Math.ceil(total / passo)));
    return new Promise((resolve, reject) => {
      const ws = [];
      let vivos = n, parado = false;
      const para = () => { parado = true; ws.forEach(w => w.terminate()); };
      if (controle) controle.cancela = () => { para(); reject(new Error("cancelled")); };
      try {
        for (let i = 0; i < n; i++) {
          const de = Math.floor(total * i / n), ate = Math.floor(total * (i + 1) / n);
          const w = trabalhador();
          ws.push(w);
          w.onmessage = e => {
            if (parado) return;
            if (e.data.fim) {
              w.terminate();
              if (--vivos === 0) resolve(resultados);
              return;
            }
            resultados.set(e.data.r, e.data.de * 5);
            feitas += e.data.r.length / 5;
            if (progresso) progresso(feitas, total);
          };
          w.onerror = e => { para(); reject(new Error("sweep worker: " + e.message)); };
          w.postMessage({ pl, de, ate, passo });
        }
      } catch (erro) {
        // No workers here (a browser that refuses them from a blob): the rows on this thread.
        para();
        parado = false;
        let k = 0;
        const fatia = () => {
          if (parado) return;
          const ate = Math.min(total, k + passo);
          resultados.set(varre_aqui(nucleo, pl, k, ate), k * 5);
          k = ate;
          if (progresso) progresso(k, total);
          if (k < total) setTimeout(fatia, 0); else resolve(resultados);
        };
        fatia();
      }
    });
  }

  // The table quelvanos-sweep writes for the same plan, by the core's own row writer.
  function csvDaVarredura(pl, resultados) {
    nucleo._qv_usa_manchas(pl.patches);
    const n = naMemoria(resultados, ptr => nucleo._qv_varre_csv(
      VARIA[pl.vary], pl.stride, pl.seed >>> 0, pl.start[0], pl.start[1], pl.target[0],
      pl.target[1], ptr, pl.linhas));
    return texto(nucleo._qv_varre_csv_texto(), n);
  }

  // ---- the page's state -----------------------------------------------------------------------
  const estado = { seed: 87, start: [16, 300], target: [530, 280], passo: 0, manchas: 300 };
  let atual = null;     // the current walk
  let timer = null;
  let varredura = null; // { pl, resultados }
  let modo = "target";

  const world = $("world"), ctx = world.getContext("2d");
  const marks = $("marks"), mctx = marks.getContext("2d");
  const mapa = $("map"), pctx = mapa.getContext("2d");

  function mostraPontos() {
    $("start").textContent = "(" + estado.start.join(", ") + ")";
    $("target").textContent = "(" + estado.target.join(", ") + ")";
    $("seed").value = String(estado.seed);
    $("patches").value = String(estado.manchas);
  }

  function descreve(c) {
    if (c.como === 1) return "Arrived in " + c.passos + " steps, at (" + c.fim.join(", ") + ").";
    if (c.como === 2)
      return "Stopped for good at (" + c.fim.join(", ") + ") after " + c.passos + " steps.";
    return "Cycles with period " + c.periodo + ": after " + c.passos + " steps, at (" +
           c.fim.join(", ") + "), it comes back to the same state for ever (the loop is shown).";
  }

  // The frame after step n: the start-up frame with the cells of steps 1..n in their colours.
  function pinta(n) {
    const img = new ImageData(new Uint8ClampedArray(atual.quadro.data), W, H);
    const d = img.data, p = atual.p;
    for (let k = 0; k < n; k++) {
      const q = (p[k * 7 + 3] * W + p[k * 7 + 2]) * 4, cor = p[k * 7 + 6];
      d[q] = cor >> 16; d[q + 1] = (cor >> 8) & 255; d[q + 2] = cor & 255; d[q + 3] = 255;
    }
    ctx.putImageData(img, 0, 0);
    marcas(n);
  }

  // Above the world: the whole walk faintly, its loop, the start, the target and the robot.
  function marcas(n) {
    mctx.clearRect(0, 0, W, H);
    const p = atual.p, total = atual.n;
    mctx.fillStyle = "rgba(29, 36, 40, 0.35)";
    for (let k = n; k < total; k++) mctx.fillRect(p[k * 7 + 2], p[k * 7 + 3], 1, 1);
    if (atual.como === 3) {
      mctx.strokeStyle = "#d400aa";
      mctx.lineWidth = 1;
      for (let k = atual.passos; k < total; k++)
        mctx.strokeRect(p[k * 7 + 2] - 1.5, p[k * 7 + 3] - 1.5, 4, 4);
    }
    const anel = (x, y, r, cor) => {
      mctx.strokeStyle = cor; mctx.lineWidth = 2;
      mctx.beginPath(); mctx.arc(x + 0.5, y + 0.5, r, 0, 2 * Math.PI); mctx.stroke();
    };
    anel(atual.start[0], atual.start[1], 7, "#1f5fbf");
    anel(atual.target[0], atual.target[1], 7, "#d0021b");
    const x = n === 0 ? atual.start[0] : p[(n - 1) * 7 + 2];
    const y = n === 0 ? atual.start[1] : p[(n - 1) * 7 + 3];
    mctx.strokeStyle = "#d0021b";
    mctx.lineWidth = 2;
    mctx.strokeRect(x - 5, y - 5, 11, 11);
  }

  const NOMES = ["own, upper", "own, lower", "ahead, lower", "own, middle", "ahead, upper",
                 "ahead, middle"];
  function mostra(n) {
    n = Math.max(0, Math.min(atual.n, n | 0));
    estado.passo = n;
    pinta(n);
    $("slider").value = String(n);
    $("step").textContent = String(n);
    for (let b = 0; b < 6; b++) { $("box" + b).className = ""; $("box" + b).innerHTML = ""; }
    if (n === 0) {
      $("position").textContent = "(" + atual.start.join(", ") + "), the start";
      $("heading-target").textContent = $("heading").textContent = $("turned").textContent = "\u2013";
    } else {
      const l = atual.linhas[n - 1], p = atual.p, k = (n - 1) * 7;
      $("position").textContent = "(" + l[1] + ", " + l[2] + ") \u2192 (" + l[12] + ", " + l[13] + ")";
      $("heading-target").textContent = l[3] + "\u00b0";
      $("heading").textContent = l[10] + "\u00b0";
      $("turned").textContent = l[11] === "1" ? "yes, to the box's fixed heading" : "no";
      for (let b = 0; b < 6; b++) {
        const el = $("box" + b);
        el.innerHTML = "<b>" + l[4 + b] + "</b>" + NOMES[b];
        if (b === p[k + 4]) el.classList.add("quero");
        if (b === p[k + 5]) el.classList.add("menor");
      }
    }
    escreveEndereco();
  }

  function para() {
    if (timer !== null) { clearInterval(timer); timer = null; }
    $("play").textContent = "Play";
  }
  function toca(doInicio) {
    if (doInicio || estado.passo >= atual.n) mostra(0);
    para();
    $("play").textContent = "Pause";
    timer = setInterval(() => {
      if (estado.passo >= atual.n) { para(); return; }
      mostra(estado.passo + 1);
    }, 1000 / Number($("speed").value));
  }
  function alterna() { if (timer === null) toca(false); else para(); }

  // Walks the current seed, start and target, shows it at step n, and plays it if asked.
  function anda(n, tocar) {
    para();
    atual = caminha(estado.seed, estado.start[0], estado.start[1], estado.target[0],
                    estado.target[1], false, estado.manchas);
    $("slider").max = String(atual.n);
    $("total").textContent = String(atual.n);
    $("outcome").textContent = descreve(atual);
    mostraPontos();
    mostra(n);
    if (tocar) toca(true);
  }

  // ---- the address: #seed=N[&patches=P]&start=X,Y&target=X,Y&step=K ---------------------------
  let ultimoEndereco = "";
  function escreveEndereco() {
    // The program's 300 patches go without saying, so its addresses stay as they were.
    const e = "#seed=" + estado.seed +
              (estado.manchas === 300 ? "" : "&patches=" + estado.manchas) + "&start=" +
              estado.start.join(",") + "&target=" + estado.target.join(",") + "&step=" +
              estado.passo;
    if (e !== location.hash) {
      ultimoEndereco = e;
      history.replaceState(null, "", e);
    }
  }
  function leEndereco() {
    const campos = {};
    for (const parte of location.hash.replace(/^#/, "").split("&")) {
      const i = parte.indexOf("=");
      if (i > 0) campos[parte.slice(0, i)] = parte.slice(i + 1);
    }
    const inteiro = t => (/^\d{1,10}$/.test(t) ? Number(t) : NaN);
    const par_ = t => {
      const m = /^(\d{1,3}),(\d{1,3})$/.exec(t || "");
      return m && Number(m[1]) < W && Number(m[2]) < H ? [Number(m[1]), Number(m[2])] : null;
    };
    const s = inteiro(campos.seed);
    estado.seed = s <= 4294967295 ? s : 87;
    const m = inteiro(campos.patches);
    estado.manchas = m <= 100000 ? m : 300;
    estado.start = par_(campos.start) || [16, 300];
    estado.target = par_(campos.target) || [530, 280];
    const k = inteiro(campos.step);
    return Number.isNaN(k) ? 0 : k;
  }

  // ---- the sweep's map ------------------------------------------------------------------------
  // The picture is sweep.png's own, drawn by the sweep's map unit in the core: arrivals by their
  // steps on viridis, the walks that stop and those that cycle in two colours apart from it, the
  // world faintly under them and the fixed point ringed.
  function naMemoria(r, f) {
    const ptr = nucleo._malloc(r.length * 4);
    try {
      nucleo.HEAP32.set(r, ptr >> 2);
      return f(ptr);
    } finally {
      nucleo._free(ptr);
    }
  }
  function limites(r) {
    let min = Infinity, max = -Infinity;
    for (let k = 0; k < r.length; k += 5)
      if (r[k] === 1) { min = Math.min(min, r[k + 1]); max = Math.max(max, r[k + 1]); }
    return [min, max];
  }
  function desenhaMapa() {
    pctx.clearRect(0, 0, W, H);
    $("legenda").innerHTML = "";
    if (varredura === null || !$("show-map").checked) return;
    const { pl, resultados: r } = varredura;
    nucleo._qv_usa_manchas(pl.patches);
    const rgba = naMemoria(r, ptr => {
      // The call may grow the core's memory: its views are read only after it.
      const q = nucleo._qv_mapa(VARIA[pl.vary], pl.stride, pl.seed >>> 0, pl.start[0],
                                pl.start[1], pl.target[0], pl.target[1], ptr, pl.linhas);
      return nucleo.HEAPU8.slice(q, q + W * H * 4);
    });
    pctx.putImageData(new ImageData(new Uint8ClampedArray(rgba.buffer), W, H), 0, 0);
    const cores = nucleo.HEAPU8.slice(nucleo._qv_cores_do_mapa(), nucleo._qv_cores_do_mapa() + 258 * 3);
    const rgb = i => cores[i * 3] + "," + cores[i * 3 + 1] + "," + cores[i * 3 + 2];
    const barra = document.createElement("canvas");
    barra.width = 128; barra.height = 10;
    const b = barra.getContext("2d");
    for (let x = 0; x < 128; x++) { b.fillStyle = "rgb(" + rgb(x * 2) + ")"; b.fillRect(x, 0, 1, 10); }
    const [min, max] = limites(r);
    const l = $("legenda");
    const chegou = document.createElement("span");
    chegou.append("arrived in " + (min === Infinity ? "\u2013" : min) + " ", barra,
                  " " + (max === -Infinity ? "" : max) + " steps");
    l.append(chegou);
    const item = (i, t) => "<span><span class=\"amostra\" style=\"background:rgb(" + rgb(i) +
                           ")\"></span>" + t + "</span>";
    l.insertAdjacentHTML("beforeend", item(256, "stopped") + item(257, "cycles"));
  }
  function resumoDaVarredura(pl, r) {
    let a = 0, s = 0, c = 0;
    for (let k = 0; k < r.length; k += 5) { if (r[k] === 1) a++; else if (r[k] === 2) s++; else c++; }
    return pl.linhas + " walks (" + pl.vary + "s at stride " + pl.stride + ", seed " + pl.seed +
           (pl.patches === 300 ? "" : ", " + pl.patches + " patches") + "): " + a + " arrived, " +
           s + " stopped, " + c + " cycle";
  }
  function pontoDaVarredura(x, y) {
    const pl = varredura.pl, s = pl.stride;
    const i = Math.floor(x / s), j = Math.floor(y / s);
    if (i >= pl.lado || j >= pl.lado) return null;
    return { k: j * pl.lado + i, x: i * s, y: j * s };
  }

  let controle = null;
  function comecaVarredura() {
    let pl;
    try {
      pl = plano({ seed: estado.seed, vary: $("vary").value, stride: Number($("stride").value),
                   start: estado.start, target: estado.target, patches: estado.manchas });
    } catch (e) { $("sweep-summary").textContent = e.message; return; }
    controle = {};
    $("sweep").disabled = true; $("cancel").disabled = false;
    $("progress").value = 0;
    const t0 = performance.now();
    varre(pl, (f, t) => { $("progress").value = f / t; }, controle).then(r => {
      varredura = { pl, resultados: r };
      $("sweep-summary").textContent = resumoDaVarredura(pl, r) + "; " +
        ((performance.now() - t0) / 1000).toFixed(2) + " s";
      desenhaMapa();
    }, e => { $("sweep-summary").textContent = e.message; }).finally(() => {
      $("sweep").disabled = false; $("cancel").disabled = true; controle = null;
    });
  }

  // A sweep.csv read back by the core's reader; its seed and fixed point become the view's. The
  // point it varies stays where the view had it: the table holds no one value of it.
  function carrega(arquivo) {
    arquivo.text().then(t => {
      const bytes = new TextEncoder().encode(t);
      const ptr = nucleo._malloc(bytes.length + 1);
      let info;
      try {
        nucleo.HEAPU8.set(bytes, ptr);
        const ok = nucleo._qv_le_varredura(ptr, bytes.length);
        if (!ok) throw new Error("not a whole sweep: " + texto(nucleo._qv_varre_csv_texto(),
                                                               nucleo._qv_varre_csv_tamanho()));
        info = inteiros(nucleo._qv_varredura_lida(), 9);
      } finally { nucleo._free(ptr); }
      const [vary, stride, seedLo, xi, yi, xf, yf, n, patches] = info;
      const pl = plano({ vary: vary === 1 ? "start" : "target", stride, seed: seedLo >>> 0,
                         start: [xi, yi], target: [xf, yf], patches });
      varredura = { pl, resultados: inteiros(nucleo._qv_resultados_lidos(), n * 5) };
      estado.seed = pl.seed;
      estado.manchas = pl.patches;
      if (pl.vary === "target") estado.start = pl.start.slice();
      else estado.target = pl.target.slice();
      $("vary").value = pl.vary; $("stride").value = String(pl.stride);
      anda(0, false);
      $("sweep-summary").textContent = "Loaded " + arquivo.name + ": " +
        resumoDaVarredura(pl, varredura.resultados);
      desenhaMapa();
    }).catch(e => { $("sweep-summary").textContent = e.message; });
  }

  // ---- the controls ---------------------------------------------------------------------------
  function celula(e) {
    const r = world.getBoundingClientRect();
    const x = Math.floor((e.clientX - r.left) * W / r.width);
    const y = Math.floor((e.clientY - r.top) * H / r.height);
    return [Math.max(0, Math.min(W - 1, x)), Math.max(0, Math.min(H - 1, y))];
  }
  function baixa(nome, conteudo, tipo) {
    const a = document.createElement("a");
    a.href = URL.createObjectURL(new Blob([conteudo], { type: tipo }));
    a.download = nome;
    document.body.append(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 10000);
  }

  function liga() {
    world.addEventListener("click", e => {
      let [x, y] = celula(e);
      let qual = e.shiftKey ? "start" : modo;
      if (varredura !== null && $("show-map").checked && !e.shiftKey) {
        // On the map a click walks the swept point under it, from the sweep's own fixed point
        // (which a shift-click may have moved since).
        const q = pontoDaVarredura(x, y);
        if (q !== null) {
          [x, y] = [q.x, q.y];
          qual = varredura.pl.vary;
          const fixo = qual === "target" ? "start" : "target";
          estado[fixo] = varredura.pl[fixo].slice();
        }
      }
      estado[qual] = [x, y];
      anda(0, true);
    });
    world.addEventListener("mousemove", e => {
      const [x, y] = celula(e);
      let t = "(" + x + ", " + y + ")";
      if (varredura !== null) {
        const q = pontoDaVarredura(x, y);
        if (q !== null) {
          const r = varredura.resultados, k = q.k * 5;
          t += ": the walk " + (varredura.pl.vary === "target" ? "toward" : "from") + " (" + q.x +
               ", " + q.y + ") " + FIM[r[k]] + (r[k] === 1 ? " in " + r[k + 1] + " steps" :
               r[k] === 2 ? " at (" + r[k + 2] + ", " + r[k + 3] + ") after " + r[k + 1] + " steps" :
               " with period " + r[k + 4] + " after " + r[k + 1] + " steps");
        }
      }
      $("hover").textContent = t;
    });
    $("mode").onclick = () => {
      modo = modo === "target" ? "start" : "target";
      $("mode").textContent = modo;
    };
    $("seed").onchange = () => {
      // An emptied field (or text a number field cannot hold, which reads as empty) is no seed,
      // though Number("") is 0.
      const t = $("seed").value.trim(), v = Number(t);
      if (t === "" || !Number.isInteger(v) || v < 0 || v > 4294967295) {
        $("seed").value = String(estado.seed);
        return;
      }
      estado.seed = v;
      varredura = null;
      desenhaMapa();
      $("sweep-summary").textContent = "";
      anda(0, true);
    };
    $("patches").onchange = () => {
      const t = $("patches").value.trim(), v = Number(t);
      if (t === "" || !Number.isInteger(v) || v < 0 || v > 100000) {
        $("patches").value = String(estado.manchas);
        return;
      }
      estado.manchas = v;
      varredura = null;
      desenhaMapa();
      $("sweep-summary").textContent = "";
      anda(0, true);
    };
    $("first").onclick = () => { para(); mostra(0); };
    $("prev").onclick = () => { para(); mostra(estado.passo - 1); };
    $("next").onclick = () => { para(); mostra(estado.passo + 1); };
    $("last").onclick = () => { para(); mostra(atual.n); };
    $("play").onclick = alterna;
    $("slider").oninput = () => { para(); mostra(Number($("slider").value)); };
    $("speed").onchange = () => { if (timer !== null) toca(false); };
    $("zoom").onchange = () => {
      const z = Number($("zoom").value);
      $("pilha").style.width = W * z + "px";
      $("pilha").style.height = H * z + "px";
    };
    document.addEventListener("keydown", e => {
      if (e.target && (e.target.tagName === "INPUT" || e.target.tagName === "SELECT")) return;
      const acoes = { " ": alterna, ArrowLeft: () => { para(); mostra(estado.passo - 1); },
                      ArrowRight: () => { para(); mostra(estado.passo + 1); },
                      Home: () => { para(); mostra(0); }, End: () => { para(); mostra(atual.n); } };
      const f = acoes[e.key];
      if (f) { e.preventDefault(); f(); }
    });
    $("get-trace").onclick = () => baixa("trace.txt", atual.trace, "text/plain");
    $("get-table").onclick = () => baixa("walk.csv", atual.csv, "text/csv");
    $("sweep").onclick = comecaVarredura;
    $("cancel").onclick = () => { if (controle && controle.cancela) controle.cancela(); };
    $("show-map").onchange = desenhaMapa;
    $("load").onchange = () => { if ($("load").files.length) carrega($("load").files[0]); };
    window.addEventListener("hashchange", () => {
      if (location.hash === ultimoEndereco) return;
      anda(leEndereco(), false);
    });
  }

  // ---- the page API ---------------------------------------------------------------------------
  window.quelvanos = {
    ready,
    // How the walk ends and its whole trace; a promise until the core has loaded. `patches` is
    // the world's patch count, 300 when left out.
    walk(seed, startX, startY, targetX, targetY, patches) {
      const faz = () => {
        const c = caminha(semente(seed), ponto(startX, "startX"), ponto(startY, "startY"),
                          ponto(targetX, "targetX"), ponto(targetY, "targetY"), true,
                          manchas(patches));
        return Object.assign(resumo(c), { trace: c.trace });
      };
      return nucleo === null ? ready.then(faz) : faz();
    },
    // The very table quelvanos-sweep writes for the same options.
    sweepCsv(opcoes) {
      return ready.then(() => {
        const pl = plano(opcoes || {});
        return varre(pl, null, null).then(r => csvDaVarredura(pl, r));
      });
    },
  };

  ready.then(() => {
    $("status").textContent = "The walk's own core, compiled to WebAssembly: every walk here is " +
                              "the program's, to the last digit.";
    liga();
    anda(leEndereco(), false);
  }, e => {
    $("status").textContent = "The core did not load: " + e;
    $("status").classList.add("erro");
  });
})();

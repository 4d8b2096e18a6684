// The explorer's script: the page's controls over the core (criaNucleo), the walk's playback,
// the rule it walks by, the sweep in workers, the address that keeps the view, and the page API
// window.quelvanos.
"use strict";
(function () {
  const W = 600, H = 600;
  const FIM = ["walking", "arrived", "stopped", "cycles"];
  const $ = id => document.getElementById(id);
  const decodifica = new TextDecoder();
  // A sweep row's numbers from the core: end, steps, x, y, period, then its length and vegetation
  // as low and high 32 bits each.
  const POR = 9;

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

  // Rule texts (each as --rule takes it) set in core `m` for what it walks next, one by one (a
  // rule's text may hold any character): their canonical spellings, or a RangeError in the
  // command line's words. Every walk and sweep sets its rules before it goes.
  function usaRegras(m, regras) {
    return regras.map((r, i) => {
      const bytes = new TextEncoder().encode(r);
      const ptr = m._malloc(bytes.length + 1);
      let n;
      try {
        m.HEAPU8.set(bytes, ptr);
        n = m._qv_usa_regras(ptr, bytes.length, i);
      } finally { m._free(ptr); }
      const t = decodifica.decode(m.HEAPU8.slice(m._qv_mensagem_texto(),
                                                 m._qv_mensagem_texto() + m._qv_mensagem_tamanho()));
      if (n === 0) throw new RangeError(t);
      return t;
    });
  }
  // One rule as the API takes it: text, "program" when left out.
  function regraDe(v) {
    if (v === undefined) return "program";
    if (typeof v !== "string") throw new TypeError("a rule is text, such as \"box=7,steer=off\"");
    return usaRegras(nucleo, [v])[0];
  }

  // The walk from the core with all the page shows of it, in the world of that seed and patch
  // count, by that rule (its canonical spelling).
  function caminha(seed, sx, sy, tx, ty, soAoFim, patches, regra) {
    usaRegras(nucleo, [regra]);
    nucleo._qv_usa_manchas(patches);
    const n = nucleo._qv_caminha(seed >>> 0, sx, sy, tx, ty, soAoFim ? 0 : 1);
    const r = inteiros(nucleo._qv_resultado(), POR);
    if (soAoFim) {
      return { como: r[0], passos: r[1], fim: [r[2], r[3]], periodo: r[4], medidas: medidas(r),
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

  // A walk's length and vegetation from the core's numbers: the length as the table writes it,
  // its billionths of a cell rounded to thousandths, half up.
  function medidas(r) {
    const longo = i => (BigInt(r[i + 1] >>> 0) << 32n) | BigInt(r[i] >>> 0);
    const c = longo(5), milesimos = c / 1000000n + (c % 1000000n >= 500000n ? 1n : 0n);
    return { length: Number(milesimos) / 1000, vegetation: Number(longo(7)) };
  }
  function resumo(c) {
    return Object.assign({ outcome: FIM[c.como], steps: c.passos, end_x: c.fim[0],
                           end_y: c.fim[1], cycle: c.como === 3 ? c.periodo : null }, c.medidas);
  }

  // ---- the sweep: rows in workers, each with its own core -------------------------------------
  const VARIA = { target: 0, start: 1, pairs: 2 };
  const OPCOES = ["seed", "vary", "stride", "start", "target", "patches", "pairs", "distance",
                  "rule"];
  // The options of a sweep from the object's own properties only: nothing inherited (a vary of
  // "toString" or "__proto__" is no sweep), no other names, nothing that is not an object.
  function opcoes(o) {
    if (o === undefined) return Object.create(null);
    if (o === null || typeof o !== "object" || Array.isArray(o))
      throw new TypeError("the options must be an object, such as {stride: 10}");
    const r = Object.create(null);
    for (const k of Reflect.ownKeys(o)) {
      if (typeof k !== "string" || !OPCOES.includes(k))
        throw new RangeError("no option " + String(k) + " (the options are " + OPCOES.join(", ") + ")");
      r[k] = o[k];
    }
    return r;
  }
  function par(v, nome) {
    if (!Array.isArray(v) || v.length !== 2) throw new TypeError(nome + " must be [x, y]");
    ponto(v[0], nome + " x"); ponto(v[1], nome + " y");
    return [v[0], v[1]];
  }
  // One rule, or several as --rule given more than once: each walks the same walks, the first
  // the baseline, the rows rule by rule.
  function regrasDe(o) {
    const dadas = o.rule === undefined ? ["program"] : Array.isArray(o.rule) ? o.rule : [o.rule];
    if (dadas.length === 0) throw new RangeError("rule takes a rule or a list of at least one");
    for (const r of dadas)
      if (typeof r !== "string") throw new TypeError("a rule is text, such as \"box=7,steer=off\"");
    return usaRegras(nucleo, dadas);
  }
  // Random pairs: `pairs` a world (1 to 1000000) at a `distance` [a, b] in cells, drawn as
  // quelvanos-sweep --vary pairs draws them.
  function planoDePares(o) {
    for (const k of ["stride", "start", "target"])
      if (o[k] !== undefined) throw new RangeError(k + " does not go with vary \"pairs\"");
    const n = o.pairs;
    if (!Number.isInteger(n) || n < 1 || n > 1000000) throw new RangeError("pairs must be 1 to 1000000");
    const d = o.distance;
    if (!Array.isArray(d) || d.length !== 2 || !d.every(v => Number.isInteger(v) && v >= 0 && v <= 1000) ||
        d[0] > d[1])
      throw new RangeError("distance must be [a, b], whole numbers from 0 to 1000, a no more than b");
    if (nucleo._qv_usa_pares(n, d[0], d[1]) === 0)
      throw new RangeError("no two cells where a walk can start lie " + d[0] + " to " + d[1] + " cells apart");
    const regras = regrasDe(o);
    return { seed: semente(o.seed === undefined ? 87 : o.seed), vary: "pairs", stride: 600,
             start: [0, 0], target: [0, 0], lado: 64, pontos: n, linhas: n * regras.length,
             patches: manchas(o.patches), pairs: n, distance: [d[0], d[1]], regras };
  }
  function plano(o) {
    const vary = o.vary === undefined ? "target" : o.vary;
    if (typeof vary !== "string" || !Object.prototype.hasOwnProperty.call(VARIA, vary))
      throw new RangeError("vary must be \"target\", \"start\" or \"pairs\"");
    if (vary === "pairs") return planoDePares(o);
    for (const k of ["pairs", "distance"])
      if (o[k] !== undefined) throw new RangeError(k + " goes only with vary \"pairs\"");
    const stride = o.stride === undefined ? 10 : o.stride;
    if (!Number.isInteger(stride) || stride < 1 || stride > 600)
      throw new RangeError("stride must be 1 to 600");
    const start = o.start === undefined ? [16, 300] : par(o.start, "start");
    const target = o.target === undefined ? [530, 280] : par(o.target, "target");
    const lado = Math.floor((W - 1) / stride) + 1;
    const regras = regrasDe(o);
    return { seed: semente(o.seed === undefined ? 87 : o.seed), vary, stride, start, target, lado,
             pontos: lado * lado, linhas: lado * lado * regras.length, patches: manchas(o.patches),
             regras };
  }
  // Rows [de, ate) of a plan, POR numbers each.
  function varre_aqui(m, pl, de, ate) {
    pl.regras.forEach((r, i) => {
      const bytes = new TextEncoder().encode(r);
      const texto = m._malloc(bytes.length + 1);
      try {
        m.HEAPU8.set(bytes, texto);
        if (m._qv_usa_regras(texto, bytes.length, i) !== i + 1) throw new Error("bad rule " + r);
      } finally { m._free(texto); }
    });
    m._qv_usa_manchas(pl.patches);
    if (pl.vary === "pairs") m._qv_usa_pares(pl.pairs, pl.distance[0], pl.distance[1]);
    const ptr = m._qv_varre_linhas(VARIA[pl.vary], pl.stride, pl.seed >>> 0, pl.start[0],
                                   pl.start[1], pl.target[0], pl.target[1], de, ate);
    return new Int32Array(m.HEAP32.buffer, ptr, (ate - de) * POR).slice();
  }

  let urlDoTrabalhador = null;
  function trabalhador() {
    if (urlDoTrabalhador === null) {
      // The worker is this page's own core and the few lines below, from a blob: nothing fetched.
      const corpo = "\"use strict\";\n" + $("nucleo").textContent + "\n" +
        varre_aqui.toString() + "\n" +
        "const VARIA = " + JSON.stringify(VARIA) + ", POR = " + POR + ";\n" +
        "const nucleo = criaNucleo();\n" +
        "const falha = e => self.postMessage({ erro: String(e && e.message || e) });\n" +
        "nucleo.catch(falha);\n" +
        "self.onmessage = e => nucleo.then(m => {\n" +
        "  const { pl, de, ate } = e.data;\n" +
        "  const r = varre_aqui(m, pl, de, ate);\n" +
        "  self.postMessage({ de, r }, [r.buffer]);\n" +
        "}).catch(falha);\n";
      urlDoTrabalhador = URL.createObjectURL(new Blob([corpo], { type: "text/javascript" }));
    }
    return new Worker(urlDoTrabalhador);
  }

  // One pool of workers for every sweep at once (the Sweep button's and every sweepCsv call's):
  // at most one a core, eight at the most, each with its own core in memory, so that many sweeps
  // asked at once queue their blocks instead of each starting workers of its own (two dozen
  // sweeps of eight workers each ran the browser out of memory). A block is a run of rows; the
  // queue serves the sweeps in the order they came, and every sweep's promise ends resolved or
  // rejected with the reason.
  const MAXIMO = Math.max(1, Math.min(navigator.hardwareConcurrency || 2, 8));
  const pool = { todos: new Set(), livres: [], fila: [], semTrabalhadores: false, aqui: false };

  function novoTrabalhador() {
    const w = trabalhador();
    w.bloco = null;
    pool.todos.add(w);
    w.onmessage = e => {
      if (e.data.erro !== undefined) { perde(w, new Error("sweep worker: " + e.data.erro)); return; }
      const b = w.bloco;
      w.bloco = null;
      if (b !== null) entrega(b, e.data.r);
      pool.livres.push(w);
      despacha();
    };
    w.onerror = e => {
      if (e.preventDefault) e.preventDefault();
      perde(w, new Error("sweep worker: " + (e.message || "it failed")));
    };
    return w;
  }
  // A worker that failed: ended, and the sweep whose block it held rejected with the reason.
  function perde(w, erro) {
    w.terminate();
    pool.todos.delete(w);
    const i = pool.livres.indexOf(w);
    if (i >= 0) pool.livres.splice(i, 1);
    const b = w.bloco;
    w.bloco = null;
    if (b !== null) encerra(b.tarefa, erro);
    // A worker that cannot even start (its core out of memory): the queue's sweeps fail with it
    // rather than wait for a worker that will never come.
    if (pool.todos.size === 0) for (const x of pool.fila.slice()) encerra(x.tarefa, erro);
    despacha();
  }
  function entrega(b, r) {
    const t = b.tarefa;
    if (t.acabou) return;
    t.resultados.set(r, b.de * POR);
    t.feitas += r.length / POR;
    t.faltam--;
    if (t.progresso) t.progresso(t.feitas, t.total);
    if (t.faltam === 0) { t.acabou = true; t.resolve(t.resultados); }
  }
  // A sweep ended early (cancelled, or a worker lost): its blocks leave the queue, the workers on
  // them are stopped, its promise is rejected.
  function encerra(t, erro) {
    if (t.acabou) return;
    t.acabou = true;
    pool.fila = pool.fila.filter(b => b.tarefa !== t);
    for (const w of [...pool.todos]) {
      if (w.bloco !== null && w.bloco.tarefa === t) {
        w.terminate();
        pool.todos.delete(w);
        w.bloco = null;
      }
    }
    t.reject(erro);
    despacha();
  }
  function despacha() {
    while (pool.fila.length > 0 && !pool.semTrabalhadores) {
      let w = pool.livres.pop();
      if (w === undefined) {
        if (pool.todos.size >= MAXIMO) return;
        try {
          w = novoTrabalhador();
        } catch (erro) {
          // No workers here (a browser that refuses them from a blob): rows on this thread.
          if (pool.todos.size > 0) return;
          pool.semTrabalhadores = true;
          break;
        }
      }
      const b = pool.fila.shift();
      w.bloco = b;
      w.postMessage({ pl: b.tarefa.pl, de: b.de, ate: b.ate });
    }
    if (pool.semTrabalhadores && !pool.aqui && pool.fila.length > 0) {
      pool.aqui = true;
      const fatia = () => {
        const b = pool.fila.shift();
        if (b === undefined) { pool.aqui = false; return; }
        try {
          entrega(b, varre_aqui(nucleo, b.tarefa.pl, b.de, b.ate));
        } catch (erro) {
          encerra(b.tarefa, erro);
        }
        setTimeout(fatia, 0);
      };
      fatia();
    }
  }

  // Sweeps a plan; `progresso(feitas, total)` as rows come in; resolves to the rows' results.
  // `controle.cancela` set to a function that stops it.
  function varre(pl, progresso, controle) {
    return new Promise((resolve, reject) => {
      const total = pl.linhas, passo = Math.max(1, Math.min(pl.lado, 64));
      const t = { pl, total, resultados: new Int32Array(total * POR), feitas: 0,
                  faltam: Math.ceil(total / passo), progresso, resolve, reject, acabou: false };
      if (controle) controle.cancela = () => encerra(t, new Error("cancelled"));
      for (let de = 0; de < total; de += passo)
        pool.fila.push({ tarefa: t, de, ate: Math.min(total, de + passo) });
      despacha();
    });
  }

  // The table quelvanos-sweep writes for the same plan, by the core's own row writer.
  function csvDaVarredura(pl, resultados) {
    usaRegras(nucleo, pl.regras);
    nucleo._qv_usa_manchas(pl.patches);
    if (pl.vary === "pairs") nucleo._qv_usa_pares(pl.pairs, pl.distance[0], pl.distance[1]);
    const n = naMemoria(resultados, ptr => nucleo._qv_varre_csv(
      VARIA[pl.vary], pl.stride, pl.seed >>> 0, pl.start[0], pl.start[1], pl.target[0],
      pl.target[1], ptr, pl.linhas));
    return texto(nucleo._qv_varre_csv_texto(), n);
  }

  // ---- the page's state -----------------------------------------------------------------------
  const estado = { seed: 87, start: [16, 300], target: [530, 280], passo: 0, manchas: 300,
                   regra: "program" };
  let atual = null;     // the current walk
  let timer = null;
  let varredura = null; // { pl, resultados }
  let modo = "target";
  let cursor = null;    // the keyboard's cell on the world, [x, y], while it is there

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
    if (cursor !== null) {
      // The keyboard's cell: black and white, seen on any colour.
      const [cx, cy] = cursor;
      mctx.lineWidth = 1;
      mctx.strokeStyle = "#fff";
      mctx.strokeRect(cx - 3.5, cy - 3.5, 8, 8);
      mctx.strokeStyle = "#000";
      mctx.strokeRect(cx - 4.5, cy - 4.5, 10, 10);
      mctx.fillStyle = "#000";
      mctx.fillRect(cx, cy, 1, 1);
    }
  }

  const NOMES = ["own, upper", "own, lower", "ahead, lower", "own, middle", "ahead, upper",
                 "ahead, middle"];
  function mostra(n) {
    // Clamped, not wrapped: #step=2147483648 is past the end, as 999999999 is, and so is a
    // step of more digits than a number holds exactly (Infinity among them).
    n = Number.isNaN(n) ? 0 : Math.max(0, Math.min(atual.n, Math.trunc(n)));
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
                    estado.target[1], false, estado.manchas, estado.regra);
    $("slider").max = String(atual.n);
    $("total").textContent = String(atual.n);
    $("outcome").textContent = descreve(atual);
    mostraPontos();
    mostra(n);
    if (tocar) toca(true);
  }

  // ---- the rule: a control for each key ------------------------------------------------------
  // The keys in the canonical order, with the program's value of each.
  const CHAVES = { box: "5", step: "5", arrive: "5", headings: "slots", reversal: "on",
                   aim: "forward", steer: "on" };
  // The controls show the rule the page walks by.
  function mostraRegra() {
    const valores = Object.assign({}, CHAVES);
    if (estado.regra !== "program")
      for (const par of estado.regra.split(",")) {
        const i = par.indexOf("=");
        valores[par.slice(0, i)] = par.slice(i + 1);
      }
    for (const k of Object.keys(CHAVES)) $("rule-" + k).value = valores[k];
    $("rule-step").max = String(Number(valores.box) + (Number(valores.box) - 1) / 2);
    $("rule-name").textContent = estado.regra;
  }
  // The rule the controls spell, the keys at the program's values left out as a user would, so
  // that a refusal reads as the command line's for the same rule. A rule it refuses leaves the
  // page's rule as it was, and says why.
  function regraDosControles() {
    const partes = [];
    for (const k of Object.keys(CHAVES)) {
      const v = $("rule-" + k).value.trim();
      if (v !== CHAVES[k]) partes.push(k + "=" + v);
    }
    let r;
    try {
      r = regraDe(partes.length === 0 ? "program" : partes.join(","));
    } catch (e) {
      $("rule-message").textContent = e.message;
      mostraRegra();
      return;
    }
    $("rule-message").textContent = "";
    if (r === estado.regra) { mostraRegra(); return; }
    estado.regra = r;
    mostraRegra();
    varredura = null;
    desenhaMapa();
    $("sweep-summary").textContent = "";
    anda(0, true);
  }

  // ---- the address: #seed=N[&patches=P][&rule=R]&start=X,Y&target=X,Y&step=K ------------------
  let ultimoEndereco = "";
  function escreveEndereco() {
    // The program's 300 patches and its rule go without saying, so its addresses stay as they
    // were.
    const e = "#seed=" + estado.seed +
              (estado.manchas === 300 ? "" : "&patches=" + estado.manchas) +
              (estado.regra === "program" ? "" : "&rule=" + estado.regra) + "&start=" +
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
    // A rule the command line refuses is refused here in its words, and the program's walks.
    estado.regra = "program";
    $("rule-message").textContent = "";
    if (campos.rule !== undefined) {
      let t = campos.rule;
      try { t = decodeURIComponent(t); } catch (e) { /* as it is written */ }
      try {
        estado.regra = regraDe(t);
      } catch (e) {
        $("rule-message").textContent = e.message;
      }
    }
    mostraRegra();
    estado.start = par_(campos.start) || [16, 300];
    estado.target = par_(campos.target) || [530, 280];
    // Any number of digits: however large, it is past the end, and the last step is shown.
    const k = /^\d+$/.test(campos.step || "") ? Number(campos.step) : NaN;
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
    for (let k = 0; k < r.length; k += POR)
      if (r[k] === 1) { min = Math.min(min, r[k + 1]); max = Math.max(max, r[k + 1]); }
    return [min, max];
  }
  function desenhaMapa() {
    pctx.clearRect(0, 0, W, H);
    $("legenda").innerHTML = "";
    if (varredura === null || !$("show-map").checked) return;
    const { pl, resultados: r } = varredura;
    usaRegras(nucleo, pl.regras);
    nucleo._qv_usa_manchas(pl.patches);
    const rgba = naMemoria(r, ptr => {
      // The call may grow the core's memory: its views are read only after it.
      const q = nucleo._qv_mapa(VARIA[pl.vary], pl.stride, pl.seed >>> 0, pl.start[0],
                                pl.start[1], pl.target[0], pl.target[1], ptr, pl.pontos);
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
    for (let k = 0; k < r.length; k += POR) { if (r[k] === 1) a++; else if (r[k] === 2) s++; else c++; }
    return pl.linhas + (pl.linhas === 1 ? " walk (" : " walks (") + pl.vary + "s at stride " +
           pl.stride + ", seed " + pl.seed +
           (pl.patches === 300 ? "" : ", " + pl.patches + " patches") +
           (pl.regras[0] === "program" ? "" : ", rule " + pl.regras[0]) + "): " + a + " arrived, " +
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
                   start: estado.start, target: estado.target, patches: estado.manchas,
                   rule: estado.regra });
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

  // A sweep.csv read back as quelvanos-sweep --from reads it: its bytes, a piece at a time,
  // through the core's own decoders (zstd frames, gzip members, or neither, told by the first
  // bytes) and its own reader, so that the page holds no more of the file than a piece and one
  // world's rows, however large it is. Of every world (`semente` null) or of that seed's alone.
  // Its seed and fixed point become the view's; the point it varies stays where the view had it:
  // the table holds no one value of it.
  const PEDACO = 1 << 20;
  let leitura = 0; // the reading under way; a later one ends it
  async function le(arquivo, semente) {
    const esta = ++leitura;
    nucleo._qv_leitura_comeca(semente === null ? 0 : 1, semente === null ? 0 : semente >>> 0);
    const motivo = () => texto(nucleo._qv_varre_csv_texto(), nucleo._qv_varre_csv_tamanho());
    for (let de = 0; de < arquivo.size; de += PEDACO) {
      const pedaco = new Uint8Array(await arquivo.slice(de, de + PEDACO).arrayBuffer());
      if (esta !== leitura) return null;
      const ptr = nucleo._malloc(pedaco.length);
      try {
        nucleo.HEAPU8.set(pedaco, ptr);
        if (nucleo._qv_leitura_pedaco(ptr, pedaco.length) !== 1) return { ok: 0, motivo: motivo() };
      } finally { nucleo._free(ptr); }
    }
    const ok = nucleo._qv_leitura_fim();
    // A whole sweep's rule, as the table names it.
    const regra = ok === 1 ? texto(nucleo._qv_mensagem_texto(), nucleo._qv_mensagem_tamanho()) : null;
    return { ok, motivo: motivo(), info: inteiros(nucleo._qv_varredura_lida(), 9), regra };
  }
  function mostraLida(nomeDoArquivo, info, qual, regra) {
    const [vary, stride, seedLo, xi, yi, xf, yf, n, patches] = info;
    const resultados = inteiros(nucleo._qv_resultados_lidos(), n * POR);
    const pl = plano({ vary: vary === 1 ? "start" : "target", stride, seed: seedLo >>> 0,
                       start: [xi, yi], target: [xf, yf], patches, rule: regra });
    varredura = { pl, resultados };
    estado.seed = pl.seed;
    estado.manchas = pl.patches;
    estado.regra = pl.regras[0];
    mostraRegra();
    if (pl.vary === "target") estado.start = pl.start.slice();
    else estado.target = pl.target.slice();
    $("vary").value = pl.vary; $("stride").value = String(pl.stride);
    anda(0, false);
    $("sweep-summary").textContent = "Loaded " + nomeDoArquivo + qual + ": " +
      resumoDaVarredura(pl, varredura.resultados);
    desenhaMapa();
  }
  // A table of several worlds: any of its seeds, typed, and that world's rows read again.
  function ofereceMundos(arquivo, de, ate) {
    const s = $("sweep-summary");
    s.textContent = arquivo.name + " is a table of " + (ate - de + 1) + " worlds (seeds " + de +
                    " to " + ate + "), and the explorer shows one world at a time. ";
    const rotulo = document.createElement("label");
    rotulo.textContent = "Seed ";
    const escolha = document.createElement("input");
    escolha.id = "load-seed";
    escolha.type = "number";
    escolha.min = String(de);
    escolha.max = String(ate);
    escolha.step = "1";
    escolha.value = String(de);
    rotulo.append(escolha);
    const botao = document.createElement("button");
    botao.id = "load-world";
    botao.textContent = "Show this world";
    botao.onclick = () => {
      const t = escolha.value.trim(), semente = Number(t);
      if (t === "" || !Number.isInteger(semente) || semente < de || semente > ate) {
        s.firstChild.textContent = arquivo.name + " holds the seeds " + de + " to " + ate +
                                   ", not " + (t === "" ? "an empty one" : t) + ". ";
        return;
      }
      le(arquivo, semente).then(r => {
        if (r === null) return;
        if (r.ok !== 1) { s.textContent = arquivo.name + ", seed " + semente + ": " + r.motivo; return; }
        mostraLida(arquivo.name, r.info, " (seed " + semente + " of " + de + " to " + ate + ")",
                   r.regra);
      }).catch(e => { s.textContent = arquivo.name + ": " + e.message; });
    };
    s.append(rotulo, botao);
  }
  function carrega(arquivo) {
    // Refused as --from refuses it, for the same reason, under the file's name.
    le(arquivo, null).then(r => {
      if (r === null) return;
      if (r.ok === 2) { ofereceMundos(arquivo, r.info[2] >>> 0, r.info[3] >>> 0); return; }
      if (r.ok !== 1) throw new Error(arquivo.name + ": " + r.motivo);
      mostraLida(arquivo.name, r.info, "", r.regra);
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

  // What a click (or Enter on the keyboard's cell) at (x, y) does; `shift` for the start.
  function escolhe(x, y, shift) {
    let qual = shift ? "start" : modo;
    if (varredura !== null && $("show-map").checked && !shift) {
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
  }
  // What lies at cell (x, y): the cell, and on a sweep's map the walk of the swept point there.
  function conta(x, y) {
    let t = "(" + x + ", " + y + ")";
    if (varredura !== null) {
      const q = pontoDaVarredura(x, y);
      if (q !== null) {
        const r = varredura.resultados, k = q.k * POR;
        t += ": the walk " + (varredura.pl.vary === "target" ? "toward" : "from") + " (" + q.x +
             ", " + q.y + ") " + FIM[r[k]] + (r[k] === 1 ? " in " + r[k + 1] + " steps" :
             r[k] === 2 ? " at (" + r[k + 2] + ", " + r[k + 3] + ") after " + r[k + 1] + " steps" :
             " with period " + r[k + 4] + " after " + r[k + 1] + " steps");
      }
    }
    $("hover").textContent = t;
  }

  function liga() {
    world.addEventListener("click", e => {
      const [x, y] = celula(e);
      escolhe(x, y, e.shiftKey);
    });
    world.addEventListener("mousemove", e => {
      const [x, y] = celula(e);
      conta(x, y);
    });
    // The keyboard's way over the world: a cursor moved by the arrow keys (ten cells with
    // Shift), Enter does there what a click does, Shift+Enter sets the start.
    world.addEventListener("keydown", e => {
      const k = e.shiftKey ? 10 : 1;
      const mexe = { ArrowLeft: [-k, 0], ArrowRight: [k, 0], ArrowUp: [0, -k], ArrowDown: [0, k] }[e.key];
      if (mexe === undefined && e.key !== "Enter") return;
      e.preventDefault();
      e.stopPropagation();
      const [x, y] = cursor || estado.target;
      if (e.key === "Enter") { escolhe(x, y, e.shiftKey); conta(x, y); return; }
      cursor = [Math.max(0, Math.min(W - 1, x + mexe[0])), Math.max(0, Math.min(H - 1, y + mexe[1]))];
      marcas(estado.passo);
      conta(cursor[0], cursor[1]);
    });
    world.addEventListener("focus", () => {
      if (cursor === null) cursor = estado.target.slice();
      marcas(estado.passo);
      conta(cursor[0], cursor[1]);
    });
    world.addEventListener("blur", () => { cursor = null; marcas(estado.passo); });
    $("mode").onclick = () => {
      modo = modo === "target" ? "start" : "target";
      $("mode").textContent = modo;
      $("mode").setAttribute("aria-label", "What a click sets: " + modo);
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
    for (const k of Object.keys(CHAVES)) $("rule-" + k).onchange = regraDosControles;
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
      // Space on a focused button presses that button, as everywhere else.
      if (e.target && e.target.tagName === "BUTTON" && (e.key === " " || e.key === "Enter")) return;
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
    // the world's patch count, 300 when left out; `rule` the rule, as --rule takes it, the
    // program's when left out.
    walk(seed, startX, startY, targetX, targetY, patches, rule) {
      const faz = () => {
        const c = caminha(semente(seed), ponto(startX, "startX"), ponto(startY, "startY"),
                          ponto(targetX, "targetX"), ponto(targetY, "targetY"), true,
                          manchas(patches), regraDe(rule));
        return Object.assign(resumo(c), { trace: c.trace });
      };
      return nucleo === null ? ready.then(faz) : faz();
    },
    // The very table quelvanos-sweep writes for the same options.
    sweepCsv(o) {
      return ready.then(() => {
        const pl = plano(opcoes(o));
        return varre(pl, null, null).then(r => csvDaVarredura(pl, r));
      });
    },
  };

  // What the controls show is the page's own state, whatever a browser restored into them on a
  // reload (Firefox puts back a select's choice: a zoom of 4 over a world drawn at 1).
  function controlesDoEstado() {
    $("speed").value = "50";
    $("zoom").value = "1";
    $("vary").value = "target";
    $("stride").value = "10";
    $("show-map").checked = true;
    $("load").value = "";
    $("mode").textContent = modo;
    $("mode").setAttribute("aria-label", "What a click sets: " + modo);
    mostraRegra();
  }

  ready.then(() => {
    controlesDoEstado();
    $("status").textContent = "The walk's own core, compiled to WebAssembly: every walk here is " +
                              "the program's, to the last digit.";
    liga();
    anda(leEndereco(), false);
  }, e => {
    $("status").textContent = "The core did not load: " + e;
    $("status").classList.add("erro");
  });
})();

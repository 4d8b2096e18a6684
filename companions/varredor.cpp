// quelvanos-sweep: the navigation rule over every target, every start and many worlds, written as
// a table (sweep.csv), a map (sweep.png) and a page (sweep.html).
#include "caminhadas_em_fios.h"
#include "escrita.h"
#include "figuras.h"
#include "fios.h"
#include "inicio.h"
#include "mensagens.h"
#include "opcoes.h"
#include "pagina_varredura.h"
#include "quelvano.h"
#include "regra_texto.h"
#include "tabela_comprimida.h"
#include "tabela_de_origem.h"
#include "tabela_varredura.h"
#include "terreno.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <functional>
#include <limits>
#include <malloc.h>
#include <memory>
#include <sched.h>
#include <stdexcept>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

const char *const kUso =
    "usage: quelvanos-sweep [--vary target|start|none] [--start X,Y] [--target X,Y]\n"
    "                       [--stride S] [--seed N | --seeds A-B] [--patches LIST]\n"
    "                       [--rule RULE]... [--rules FILE] [--jobs N] [--shard K/N]\n"
    "                       [--table csv|zstd|gzip|none] [--out DIR]\n"
    "       quelvanos-sweep --vary pairs --pairs N --distance A-B [--seed N | --seeds A-B]\n"
    "                       [--patches LIST] [--rule RULE]... [--jobs N] [--shard K/N] ...\n"
    "       quelvanos-sweep --from TABLE [--vary target|start] [--distance A-B] [--out DIR]\n"
    "\n"
    "Walks the robot, exactly as the program does, to the end of every walk of a sweep and\n"
    "writes into DIR (default: the current directory):\n"
    "  sweep.csv   one row per walk: seed, start, target, how it ended, steps, end, cycle,\n"
    "              patches, rule\n"
    "  sweep.png   the map: each swept point in the colour of its end\n"
    "  sweep.svg   with more than one patch count: how the walks end against the count\n"
    "  summary.csv one row per patch count (and rule): its counts, and its worlds' mean shares\n"
    "              and mean steps with their 95 % intervals (not with --shard)\n"
    "  sweep.html  the map (a count's, chosen, across counts; and the chart) with legend and\n"
    "              summary; hover for the figures\n"
    "  compare.svg with more than one rule: how each rule's walks end, with 95 % intervals\n"
    "  difference.svg  with one world and two rules: where each brings its walks there\n"
    "A run that writes fewer of these (--vary none, --shard, --table, --from) removes the others\n"
    "from DIR (but not the table --from draws from), so DIR never holds two runs' files.\n"
    "\n"
    "  --vary WHAT     target (default): every target from the start; start: every start\n"
    "                  toward the target; none: just the one walk (no map); pairs: random\n"
    "                  start-target pairs (no map)\n"
    "  --pairs N       with --vary pairs, the pairs drawn in each world, 1 to 1000000\n"
    "  --distance A-B  with --vary pairs, each pair's straight-line distance in cells\n"
    "  --start X,Y     the start, 0 to 599 each (default 16,300)\n"
    "  --target X,Y    the target, 0 to 599 each (default 530,280)\n"
    "  --stride S      the varied point's x and y run 0, S, 2S, ... up to 599; 1 to 600\n"
    "                  (default 10)\n"
    "  --seed N        the world's seed, 0 to 4294967295 (default 87)\n"
    "  --seeds A-B     every seed from A to B, each its own world\n"
    "  --patches LIST  vegetation patches in each world, 0 to 100000 (default 300, the\n"
    "                  program's): N, every count from A to B (A-B), A, A + S, ... up to B\n"
    "                  (A-B:S), or A, A times F, ... up to B, each rounded (A-B:xF), or several\n"
    "                  joined by commas in increasing order (0,300,1000 or 0,50-12800:x2);\n"
    "                  each count and seed is a world of its own\n"
    "  --rule RULE     the rule the robot walks by: key=value pairs joined by commas (box=3-15\n"
    "                  odd, step=1 to box + (box - 1) / 2, arrive=0-50, headings=slots|boxes,\n"
    "                  reversal=on|off, aim=forward|both, steer=on|off; a key left out keeps\n"
    "                  the program's value), or program (the default). Given more than once,\n"
    "                  each rule walks the very same walks, the first the baseline: a world's\n"
    "                  rows by the first rule, then by the second, and so on\n"
    "  --rules FILE    more rules, one a line (# to the line's end is left out), after those of\n"
    "                  the --rule options before it\n"
    "  --jobs N        threads, 1 to 4096 (default: every core it may run on); the files are\n"
    "                  the same for any N\n"
    "  --shard K/N     walk only the K-th of N equal blocks of the rows and write only its\n"
    "                  sweep.csv; the N tables, headers but the first dropped, are the whole one\n"
    "  --table FORM    the table as sweep.csv (csv, the default), compressed as sweep.csv.zst\n"
    "                  (zstd) or sweep.csv.gz (gzip), or not at all (none: the map and the\n"
    "                  page alone)\n"
    "  --axis WHAT     the chart's x axis across patch counts: patches (default), or covered:\n"
    "                  the share of the ground the count's worlds cover, denser than bare\n"
    "                  ground\n"
    "  --from TABLE    draw sweep.png, summary.csv and sweep.html from a whole sweep's table\n"
    "                  (as csv, zstd or gzip; a pipe too, such as /dev/stdin)\n"
    "  --out DIR       folder to write into; it must exist\n"
    "  --help          this text\n"
    "  --version       the version\n";

struct pedido {
    std::string pasta = ".";
    std::string varia;
    std::string de_tabela;
    int xi = -1, yi = -1, xf = -1, yf = -1;
    int passo = 0;
    long long semente = -1;
    long long semente_a = -1, semente_b = -1;
    std::vector<long long> contagens;
    long long pares = 0;
    long long distancia_a = -1, distancia_b = -1;
    unsigned tarefas = 0;
    long long parte = 0, partes = 0;
    std::string tabela;
    std::vector<regra> regras;
    std::string eixo;
};

varredura::plano plano_de(const pedido &p);

pedido le_pedido(int argc, char *argv[]) {
    pedido p;
    opcoes o(kUso, "the folder goes after --out, the table after --from");
    o.texto("--out", "a folder", p.pasta);
    o.escolha("--vary", {"target", "start", "none", "pairs"}, p.varia);
    o.inteiro("--pairs", 1LL, 1000000LL, p.pares);
    o.faixa("--distance", 0, 1000, p.distancia_a, p.distancia_b);
    o.ponto("--start", p.xi, p.yi);
    o.ponto("--target", p.xf, p.yf);
    o.inteiro("--stride", 1, 600, p.passo);
    o.inteiro("--seed", 0LL, 4294967295LL, p.semente);
    o.faixa("--seeds", 0, 4294967295LL, p.semente_a, p.semente_b);
    o.contagens("--patches", 0, terreno::MAX_MANCHAS, p.contagens);
    o.inteiro("--jobs", 1u, 4096u, p.tarefas);
    o.parte("--shard", 1000000, p.parte, p.partes);
    o.texto("--from", "a table", p.de_tabela);
    o.escolha("--table", {"csv", "zstd", "gzip", "none"}, p.tabela);
    o.regra("--rule", p.regras);
    o.regras("--rules", p.regras);
    o.escolha("--axis", {"patches", "covered"}, p.eixo);
    o.le(argc, argv);
    for (std::size_t i = 0; i < p.regras.size(); i++)
        for (std::size_t j = 0; j < i; j++)
            if (p.regras[i] == p.regras[j])
                mensagens::uso("--rule: the rule " + regra_texto::nome(p.regras[i]) +
                               " is given twice: each rule is walked once");
    if (p.semente >= 0 && p.semente_a >= 0) mensagens::uso("--seed and --seeds do not go together");
    if (!p.de_tabela.empty()) {
        const char *sozinha = p.xi >= 0              ? "--start"
                              : p.xf >= 0            ? "--target"
                              : p.passo > 0          ? "--stride"
                              : p.semente >= 0       ? "--seed"
                              : p.semente_a >= 0     ? "--seeds"
                              : !p.contagens.empty() ? "--patches"
                              : p.pares > 0          ? "--pairs"
                              : p.tarefas > 0        ? "--jobs"
                              : p.partes > 0         ? "--shard"
                              : !p.regras.empty()    ? "--rule"
                                                     : nullptr;
        if (sozinha != nullptr)
            mensagens::uso(std::string(sozinha) + " does not go with --from: the table says it");
        if (p.varia == "none") mensagens::uso("--from draws a map, which --vary none has not");
        if (!p.tabela.empty())
            mensagens::uso("--table does not go with --from, which writes no table");
    }
    if (p.varia == "pairs") {
        if (p.de_tabela.empty() && p.pares == 0)
            mensagens::uso("--vary pairs needs --pairs N, the pairs of each world");
        if (p.de_tabela.empty() && p.distancia_a < 0)
            mensagens::uso("--vary pairs needs --distance A-B, their distance in cells");
        const char *fixo = p.xi >= 0     ? "--start"
                           : p.xf >= 0   ? "--target"
                           : p.passo > 0 ? "--stride"
                                         : nullptr;
        if (fixo != nullptr)
            mensagens::uso(
                std::string(fixo) +
                " does not go with --vary pairs: each pair has its own start and target");
        if (p.tabela == "none")
            mensagens::uso(
                "--table none leaves nothing to write with --vary pairs, which has no map");
    } else if (p.pares > 0 || (p.distancia_a >= 0 && p.de_tabela.empty())) {
        mensagens::uso(std::string(p.pares > 0 ? "--pairs" : "--distance") +
                       " goes only with --vary pairs (or --distance with --from, for a table of "
                       "pairs)");
    }
    // A distance no pair has draws nothing, with --from as well as without.
    if (p.distancia_a >= 0 && varredura::pares_a_distancia(static_cast<int>(p.distancia_a),
                                                           static_cast<int>(p.distancia_b))
                                      .quantos() == 0)
        mensagens::uso("--distance " + std::to_string(p.distancia_a) + "-" +
                       std::to_string(p.distancia_b) + ": no two cells where a walk can start (x " +
                       std::to_string(varredura::pares_a_distancia::x_de) + " to " +
                       std::to_string(varredura::pares_a_distancia::x_ate) + ", y " +
                       std::to_string(varredura::pares_a_distancia::y_de) + " to " +
                       std::to_string(varredura::pares_a_distancia::y_ate) + ") lie so far apart");
    if (p.tabela == "none" && (p.varia == "none" || p.partes > 0))
        mensagens::uso(std::string("--table none leaves nothing to write with ") +
                       (p.partes > 0 ? "--shard" : "--vary none") + ", which has no map");
    if (p.varia == "start" && p.xi >= 0)
        mensagens::uso("--start does not go with --vary start: the start is what varies");
    if ((p.varia.empty() || p.varia == "target") && p.xf >= 0)
        mensagens::uso("--target does not go with --vary target: the target is what varies");
    if (p.de_tabela.empty()) {
        // The rows are counted in 64 bits: a plan past that would wrap, and sweep (or shard)
        // the first few only.
        const varredura::plano q = plano_de(p);
        if (q.mundos() > std::numeric_limits<std::uint64_t>::max() / q.pontos() / q.regras())
            mensagens::uso(std::to_string(q.pontos()) + " points in each of " +
                           std::to_string(q.mundos()) + " worlds" +
                           (q.regras() > 1 ? " by " + std::to_string(q.regras()) + " rules" : "") +
                           " are more walks than a sweep can count (at most " +
                           std::to_string(std::numeric_limits<std::uint64_t>::max()) + ")");
    }
    return p;
}

varredura::plano plano_de(const pedido &p) {
    varredura::plano q;
    const quelvano padrao;
    q.o_que = p.varia == "start"   ? varredura::varia::partida
              : p.varia == "none"  ? varredura::varia::nenhum
              : p.varia == "pairs" ? varredura::varia::pares
                                   : varredura::varia::alvo;
    q.passo = p.passo > 0 ? p.passo : 10;
    q.semente_a = q.semente_b = inicio::SEMENTE_PADRAO;
    if (p.semente >= 0) q.semente_a = q.semente_b = static_cast<unsigned>(p.semente);
    if (p.semente_a >= 0) {
        q.semente_a = static_cast<unsigned>(p.semente_a);
        q.semente_b = static_cast<unsigned>(p.semente_b);
    }
    if (!p.contagens.empty())
        q.contagens_em(std::vector<int>(p.contagens.begin(), p.contagens.end()));
    // Only the fixed point is kept; the varied one comes from each row.
    q.xi = q.o_que == varredura::varia::partida ? 0 : p.xi >= 0 ? p.xi : padrao.xi;
    q.yi = q.o_que == varredura::varia::partida ? 0 : p.yi >= 0 ? p.yi : padrao.yi;
    q.xf = q.o_que == varredura::varia::alvo ? 0 : p.xf >= 0 ? p.xf : padrao.xf;
    q.yf = q.o_que == varredura::varia::alvo ? 0 : p.yf >= 0 ? p.yf : padrao.yf;
    if (!p.regras.empty()) {
        q.regra = p.regras.front();
        q.outras.assign(p.regras.begin() + 1, p.regras.end());
    }
    if (q.o_que == varredura::varia::pares)
        q.pares_em(static_cast<std::uint64_t>(p.pares), static_cast<int>(p.distancia_a),
                   static_cast<int>(p.distancia_b));
    return q;
}

// The cores this process may run on (taskset, cgroups' cpusets), not merely those the machine has.
unsigned nucleos() {
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    if (sched_getaffinity(0, sizeof cpus, &cpus) == 0 && CPU_COUNT(&cpus) > 0)
        return static_cast<unsigned>(CPU_COUNT(&cpus));
    const unsigned n = std::thread::hardware_concurrency();
    return n > 0 ? n : 1;
}

// A progress line on standard error, only when it is a terminal.
caminhadas_em_fios::progresso progresso_no_terminal() {
    if (isatty(STDERR_FILENO) != 1) return nullptr;
    return [](std::uint64_t feitas, std::uint64_t total) {
        std::fprintf(stderr, "\r%s: %llu of %llu walks", mensagens::programa().c_str(),
                     static_cast<unsigned long long>(feitas),
                     static_cast<unsigned long long>(total));
        if (feitas == total) std::fputs("\r\033[K", stderr);
        std::fflush(stderr);
    };
}

escrita::escritor texto(const std::string &conteudo) {
    return [&conteudo](std::FILE *a, std::string &erro) {
        const bool ok = std::fwrite(conteudo.data(), 1, conteudo.size(), a) == conteudo.size();
        if (!ok) erro = std::strerror(errno);
        return ok;
    };
}

// For the suite only: QUELVANOS_SWEEP_PAGE_ROWS, when set, is the most walks a page carries row by
// row in place of the 16,000,000 of a real sweep, so that a test of the page of per-point figures
// (and of its memory) runs a small sweep, in seconds even under a sanitizer.
void limite_da_pagina() {
    const char *v = std::getenv("QUELVANOS_SWEEP_PAGE_ROWS");
    if (v == nullptr) return;
    char *fim = nullptr;
    errno = 0;
    const unsigned long long n = std::strtoull(v, &fim, 10);
    if (*v < '0' || *v > '9' || *fim != '\0' || errno != 0)
        mensagens::uso("QUELVANOS_SWEEP_PAGE_ROWS takes a whole number of walks, not '" +
                       std::string(v) + "'");
    pagina_varredura::limite_de_linhas(n);
}

// Whether the two paths name one file (through links too).
bool mesmo_arquivo(const std::string &a, const std::string &b) {
    struct stat sa {};
    struct stat sb {};
    return stat(a.c_str(), &sa) == 0 && stat(b.c_str(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

// The page, from the map and its parts; a row it could not pack is its failure.
bool escreve_pagina(const acumuladores &c, arquivos_em_preparo &resto, std::FILE *a,
                    std::string &erro) {
    if (!c.erro_.empty()) {
        erro = c.erro_;
        return false;
    }
    const std::string *png = nullptr;
    if (!resto.png(png, erro)) return false;
    const pagina_varredura::partes &partes = resto.pagina();
    return pagina_varredura::monta(partes, *png, [&](const char *b, std::size_t n) {
        if (std::fwrite(b, 1, n, a) == n) return true;
        erro = std::strerror(errno);
        return false;
    });
}

// What one run does, settled from its options (and, with --from, from the table's first reading).
struct corrida {
    varredura::plano q;
    // The first rule's alone, which the map, the page and the chart show.
    varredura::plano base;
    std::unique_ptr<tabela_de_origem> origem;
    std::string quais; // "shard K/N: " before the summary
    std::uint64_t inicio = 0, fim = 0;
    unsigned tarefas = 1;
    bool de_tabela = false;
    varredura::varia se_um = varredura::varia::alvo;
    // The map and the page need the whole sweep; a shard and a single walk have neither.
    bool desenha = false;
    bool com_tabela = false;
    // Across patch counts, the chart of the ends against the count (a shard has too few rows).
    bool grafico = false;
    // With several rules, the rules compared (a shard has only some of the walks to pair).
    bool compara = false;
    // One world and two rules: the map of where each arrives.
    bool diferencas = false;
    // Each count's figures over its worlds, summary.csv (a shard has too few rows).
    bool sumario = false;
    std::string nome_da_tabela;
    saida_da_tabela::forma forma = saida_da_tabela::forma::csv;
    // Whether the table drawn from is a file of a name (not a pipe), and that name.
    bool nomeavel = false;
    std::string real;
};

corrida planeja(const pedido &p) {
    corrida r;
    r.tarefas = p.tarefas > 0 ? p.tarefas : nucleos();
    r.de_tabela = !p.de_tabela.empty();
    r.se_um = p.varia == "start" ? varredura::varia::partida : varredura::varia::alvo;
    if (r.de_tabela) {
        r.origem = std::make_unique<tabela_de_origem>(p.de_tabela, p.pasta);
        if (p.distancia_a >= 0)
            r.origem->pares(static_cast<int>(p.distancia_a), static_cast<int>(p.distancia_b));
        r.q = r.origem->confere(r.se_um);
        r.nomeavel = r.origem->nomeavel();
        if (r.nomeavel) r.real = r.origem->caminho_real();
    } else {
        r.q = plano_de(p);
        r.fim = r.q.linhas();
        if (p.partes > 0) {
            varredura::fatia(r.q.linhas(), static_cast<std::uint64_t>(p.parte),
                             static_cast<std::uint64_t>(p.partes), r.inicio, r.fim);
            r.quais = "shard " + std::to_string(p.parte) + "/" + std::to_string(p.partes) + ": ";
        }
    }
    r.base = r.q.so_a_regra(0);
    r.desenha = p.partes == 0 && r.q.o_que != varredura::varia::nenhum &&
                r.q.o_que != varredura::varia::pares;
    r.com_tabela = !r.de_tabela && p.tabela != "none";
    r.grafico = p.partes == 0 && r.q.contagens() > 1;
    r.compara = p.partes == 0 && r.q.regras() > 1;
    r.diferencas = r.compara && r.q.mundos() == 1 && r.q.regras() == 2 && r.desenha;
    r.sumario = p.partes == 0;
    r.nome_da_tabela = p.tabela == "zstd"   ? "sweep.csv.zst"
                       : p.tabela == "gzip" ? "sweep.csv.gz"
                                            : "sweep.csv";
    r.forma = p.tabela == "zstd"   ? saida_da_tabela::forma::zstd
              : p.tabela == "gzip" ? saida_da_tabela::forma::gzip
                                   : saida_da_tabela::forma::csv;
    return r;
}

// Said, so that a page that shows no rows is no surprise: where the rows are instead.
void avisa_se_a_pagina_nao_cabe(const corrida &r, const pedido &p) {
    if (!r.desenha) return;
    // Across counts, a page that cannot carry a map a count shows one map of every world.
    if (r.base.contagens() > 1 && !pagina_varredura::mapa_por_contagem(r.base))
        std::fprintf(
            stderr,
            "%s: sweep.html draws a map a patch count for at most %llu counts and %llu "
            "counts times swept points, not %llu counts of %llu point%s: its map shows "
            "every count's worlds together\n",
            mensagens::programa().c_str(),
            static_cast<unsigned long long>(pagina_varredura::maximo_de_contagens),
            static_cast<unsigned long long>(
                pagina_varredura::cabe(r.base) ? pagina_varredura::maximo_de_pontos_das_contagens
                                               : pagina_varredura::maximo_de_figuras_das_contagens),
            static_cast<unsigned long long>(r.base.contagens()),
            static_cast<unsigned long long>(r.base.pontos()), r.base.pontos() == 1 ? "" : "s");
    if (pagina_varredura::cabe(r.base)) return;
    const bool por_contagem = pagina_varredura::mapa_por_contagem(r.base);
    const std::string linhas = r.nomeavel ? "the rows are in " + mensagens::visivel(r.real)
                               : r.de_tabela
                                   ? "the rows are in the table it was drawn from, read through " +
                                         mensagens::visivel(p.de_tabela)
                               : r.com_tabela ? "the rows are in " + r.nome_da_tabela
                                              : "and no table keeps the rows";
    std::fprintf(stderr,
                 "%s: %llu walks are more than a page carries row by row (at most %llu): "
                 "sweep.html shows each point's figures over %s %llu world%s%s, %s\n",
                 mensagens::programa().c_str(), static_cast<unsigned long long>(r.base.linhas()),
                 static_cast<unsigned long long>(pagina_varredura::limite_de_linhas()),
                 por_contagem ? "the" : "its",
                 static_cast<unsigned long long>(por_contagem ? r.q.sementes() : r.q.mundos()),
                 (por_contagem ? r.q.sementes() : r.q.mundos()) == 1 ? "" : "s",
                 por_contagem ? " of each patch count" : "", linhas.c_str());
}

// The table's rows, read again, go where a walked sweep's go, in blocks as its do.
void rele_a_origem(corrida &r, acumuladores &c, arquivos_em_preparo &resto) {
    caminhadas_em_fios::bloco b;
    const std::size_t kBloco = 4096;
    b.fins.reserve(kBloco);
    r.origem->percorre(r.se_um, [&](std::uint64_t k, const caminhada::desfecho &d) {
        if (b.fins.empty()) b.primeira = k;
        b.fins.push_back(d);
        if (b.fins.size() < kBloco) return;
        c.recebe(b);
        resto.recebeu();
        b.fins.clear();
    });
    if (!b.fins.empty()) c.recebe(b);
    resto.comeca();
    // Its copy, if it had one, is not needed any more.
    r.origem.reset();
}

// The sweep's walks, each block handed to `escreve` (when given) and then to the figures'
// thread, which the map, the page and the chart are made from.
// `antes`, when given, is told how many threads started, before the first block is handed on.
void anda(const corrida &r, acumuladores &c, arquivos_em_preparo &resto,
          const caminhadas_em_fios::recebe &escreve,
          const std::function<void(unsigned)> &antes = nullptr) {
    unsigned rodaram = r.tarefas;
    bool primeiro = true;
    fio_dos_acumuladores col(c, resto, r.fim);
    caminhadas_em_fios::corre(
        r.q, r.inicio, r.fim, r.tarefas, escreve != nullptr, progresso_no_terminal(),
        [&](const caminhadas_em_fios::bloco &b) {
            if (primeiro && antes) antes(rodaram);
            primeiro = false;
            if (escreve) escreve(b);
            col.recebe(b);
        },
        &rodaram);
    col.termina();
    fios::avisa_se_faltaram(r.tarefas, rodaram);
}

// The table's writer: the walks run as the table is written, rows going to the file in order as
// the threads finish them, and kept only as what the map, the page and the summary need. A
// failure other than the file's own (memory, threads) goes to `falhou`.
escrita::escritor escritor_da_tabela(const corrida &r, acumuladores &c, arquivos_em_preparo &resto,
                                     std::exception_ptr &falhou) {
    return [&r, &c, &resto, &falhou](std::FILE *a, std::string &erro) {
        try {
            saida_da_tabela t(a, r.forma);
            const std::string cab = tabela_varredura::cabecalho();
            bool ok = true;
            // The stream begins with the first rows, once the sweep's threads have started and
            // taken their worlds, with as many compressing threads as they are, in what memory
            // the walks leave.
            bool comecou = false;
            const auto comeca = [&](unsigned rodaram) {
                comecou = true;
                t.trabalhadores(rodaram);
                ok = t.escreve(cab.data(), cab.size(), erro);
            };
            // The rest of the files need no more than what it takes in: their parts are made
            // meanwhile.
            anda(
                r, c, resto,
                [&](const caminhadas_em_fios::bloco &b) {
                    if (ok) ok = t.escreve(b.texto.data(), b.texto.size(), erro);
                    // Nothing more is worth walking.
                    if (!ok) throw std::runtime_error(erro);
                },
                comeca);
            if (!comecou) comeca(r.tarefas);
            ok = ok && t.termina(erro);
            if (!ok && erro.empty()) erro = std::strerror(errno);
            return ok;
        } catch (const std::runtime_error &) {
            if (erro.empty()) throw;
            return false;
        } catch (...) {
            falhou = std::current_exception();
            erro = "the sweep stopped";
            return false;
        }
    };
}

// A file's writer whose failure other than the file's own goes to `falhou`, saying `que`.
escrita::escritor guardando_a_falha(std::exception_ptr &falhou, const char *que,
                                    escrita::escritor escreve) {
    return [&falhou, que, escreve = std::move(escreve)](std::FILE *a, std::string &erro) {
        try {
            return escreve(a, erro);
        } catch (...) {
            falhou = std::current_exception();
            erro = que;
            return false;
        }
    };
}

// The rules compared, made once every row is in, for the chart, the page and the summary.
class comparadas {
  public:
    explicit comparadas(const acumuladores &c) : c_(c) {}
    const comparacao::resultado &resultado() {
        if (!feito_) {
            r_ = c_.compara_->resume();
            feito_ = true;
        }
        return r_;
    }

  private:
    const acumuladores &c_;
    bool feito_ = false;
    comparacao::resultado r_;
};

// The map, the chart and the page, each from its part made meanwhile.
void adiciona_figuras(escrita &e, const corrida &r, const acumuladores &c,
                      arquivos_em_preparo &resto, comparadas &comp, std::exception_ptr &falhou) {
    if (r.compara)
        e.adiciona("compare.svg", guardando_a_falha(falhou, "the comparison could not be drawn",
                                                    [&comp](std::FILE *a, std::string &erro) {
                                                        const std::string svg =
                                                            comparacao::svg(comp.resultado());
                                                        return texto(svg)(a, erro);
                                                    }));
    if (r.diferencas)
        e.adiciona("difference.svg",
                   guardando_a_falha(falhou, "the difference map could not be drawn",
                                     [&c](std::FILE *a, std::string &erro) {
                                         const std::string svg = c.compara_->mapa_de_diferencas();
                                         return texto(svg)(a, erro);
                                     }));
    if (r.desenha)
        e.adiciona("sweep.png", guardando_a_falha(falhou, "the map could not be drawn",
                                                  [&resto](std::FILE *a, std::string &erro) {
                                                      const std::string *png = nullptr;
                                                      if (!resto.png(png, erro)) return false;
                                                      return texto(*png)(a, erro);
                                                  }));
    if (r.grafico)
        e.adiciona("sweep.svg", guardando_a_falha(falhou, "the chart could not be drawn",
                                                  [&resto](std::FILE *a, std::string &erro) {
                                                      return texto(resto.svg())(a, erro);
                                                  }));
    if (r.sumario)
        e.adiciona("summary.csv", guardando_a_falha(falhou, "the summary could not be made",
                                                    [&c](std::FILE *a, std::string &erro) {
                                                        return texto(c.sumario_csv())(a, erro);
                                                    }));
    if (r.desenha)
        e.adiciona("sweep.html", guardando_a_falha(falhou, "the page could not be made",
                                                   [&c, &resto](std::FILE *a, std::string &erro) {
                                                       return escreve_pagina(c, resto, a, erro);
                                                   }));
}

// The folder's tables, map and page are one run's set: what this run does not write goes in
// its commit, except the very table the map is drawn from. A table that came through a pipe may
// be any of the folder's (cat out/sweep.csv.zst | ... --from /dev/stdin --out out): its tables
// all stay, for nothing may remove the only copy of the rows.
void retira_os_outros(escrita &e, const corrida &r, const pedido &p) {
    for (const char *nome : {"sweep.csv", "sweep.csv.zst", "sweep.csv.gz", "sweep.png", "sweep.svg",
                             "summary.csv", "sweep.html", "compare.svg", "difference.svg"}) {
        const bool escrito = (r.com_tabela && nome == r.nome_da_tabela) ||
                             (r.compara && std::strcmp(nome, "compare.svg") == 0) ||
                             (r.diferencas && std::strcmp(nome, "difference.svg") == 0) ||
                             (r.desenha && std::strcmp(nome, "sweep.png") == 0) ||
                             (r.grafico && std::strcmp(nome, "sweep.svg") == 0) ||
                             (r.sumario && std::strcmp(nome, "summary.csv") == 0) ||
                             (r.desenha && std::strcmp(nome, "sweep.html") == 0);
        const bool tabela = std::strncmp(nome, "sweep.csv", 9) == 0;
        const bool alimentou = r.de_tabela && ((tabela && !r.nomeavel) ||
                                               mesmo_arquivo(p.de_tabela, p.pasta + "/" + nome));
        if (!escrito && !alimentou) e.retira(nome);
    }
}

// The summary line: the shard, the ends, the time, the files written and those removed.
std::string resumo(const corrida &r, const pedido &p, const acumuladores &c, const escrita &e,
                   comparadas &comp, std::chrono::steady_clock::time_point comeco) {
    const double segundos =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - comeco).count();
    char tempo[32];
    std::snprintf(tempo, sizeof tempo, "%.3f s", segundos);
    std::vector<std::string> escritos;
    if (r.com_tabela) escritos.push_back(r.nome_da_tabela);
    if (r.desenha) escritos.emplace_back("sweep.png");
    if (r.grafico) escritos.emplace_back("sweep.svg");
    if (r.sumario) escritos.emplace_back("summary.csv");
    if (r.desenha) escritos.emplace_back("sweep.html");
    if (r.compara) escritos.emplace_back("compare.svg");
    if (r.diferencas) escritos.emplace_back("difference.svg");
    std::string lista;
    for (std::size_t i = 0; i < escritos.size(); i++)
        lista += (i == 0 ? "" : i + 1 == escritos.size() ? " and " : ", ") + escritos[i];
    lista += " in " + mensagens::visivel(p.pasta);
    if (r.q.o_que == varredura::varia::pares && p.partes == 0)
        lista += " (no map or page: random pairs sweep no grid of points)";
    // Said, so that a file the user saw there a moment ago is not a mystery.
    const std::vector<std::string> removidos = e.removidos();
    for (std::size_t i = 0; i < removidos.size(); i++)
        lista += (i == 0                     ? "; removed the earlier run's "
                  : i + 1 < removidos.size() ? ", "
                                             : " and ") +
                 removidos[i];
    lista += e.restos_removidos();
    // Each rule's ends, named when there are several (a shard's rules without rows left out);
    // the baseline's with its worlds' intervals.
    std::string fins;
    for (std::size_t j = 0; j < c.conta_.size(); j++) {
        const tabela_varredura::resumo t = j == 0 ? c.resumo() : c.conta_[j].total();
        if (c.conta_.size() > 1 && t.caminhadas == 0) continue;
        if (!fins.empty()) fins += "; ";
        if (c.conta_.size() > 1) fins += "rule " + regra_texto::nome(r.q.regra_numero(j)) + ": ";
        fins += t.texto();
    }
    const std::string comparacoes =
        r.compara ? comparacao::texto(comp.resultado(), mensagens::programa() + ": ") : "";
    return comparacoes + mensagens::programa() + ": " + r.quais + fins + "; " + tempo + "; " +
           lista + "\n";
}

int varre(int argc, char *argv[]) {
    const pedido p = le_pedido(argc, argv);
    limite_da_pagina();
    if (const int erro = escrita::verifica_pasta(p.pasta))
        mensagens::falha(p.pasta + ": " + std::strerror(erro) +
                         " (--out takes an existing folder)");
    escrita::protege_sinais();
    const auto comeco = std::chrono::steady_clock::now();

    corrida r = planeja(p);
    avisa_se_a_pagina_nao_cabe(r, p);
    acumuladores c(r.q, r.desenha, r.desenha, r.sumario, r.compara);
    comparadas comp(c);
    arquivos_em_preparo resto(r.base, c, r.desenha, r.grafico);
    const grafico_manchas::eixo_x eixo =
        p.eixo == "covered" ? grafico_manchas::eixo_x::coberto : grafico_manchas::eixo_x::manchas;
    resto.eixo(eixo);
    if (c.pagina_ != nullptr) c.pagina_->eixo(eixo);
    // Where a page of figures says the rows are: the table written, or the one drawn from (by
    // its file's name), or none.
    if (c.pagina_ != nullptr)
        c.pagina_->tabela(r.nomeavel     ? r.real.substr(r.real.rfind('/') + 1)
                          : r.de_tabela  ? "the table it was drawn from"
                          : r.com_tabela ? r.nome_da_tabela
                                         : "");
    if (r.de_tabela) rele_a_origem(r, c, resto);
    // A failure inside a file's writing other than the file's own (memory, threads) is kept to
    // be raised once the writing has cleaned up.
    std::exception_ptr falhou;
    escrita e(p.pasta);
    // No table: the walks still run first, the map and the page then made from them.
    if (!r.de_tabela && !r.com_tabela) anda(r, c, resto, nullptr);
    if (r.com_tabela) e.adiciona(r.nome_da_tabela, escritor_da_tabela(r, c, resto, falhou));
    adiciona_figuras(e, r, c, resto, comp, falhou);
    retira_os_outros(e, r, p);
    std::string arquivo, motivo;
    const bool gravou = e.grava(arquivo, motivo);
    if (falhou != nullptr) std::rethrow_exception(falhou);
    if (!gravou || !e.confirma(arquivo, motivo)) mensagens::falha(arquivo + ": " + motivo);
    return mensagens::escreve_saida(resumo(r, p, c, e, comp, comeco),
                                    "the files are in place in " + p.pasta +
                                        ", but this summary could not be written");
}

} // namespace

int main(int argc, char *argv[]) {
#ifdef M_ARENA_MAX
    // The walking threads allocate almost nothing (their buffers go round between them), so one
    // heap serves them all; a heap a thread would reserve 64 MB of address space each, which
    // under a memory limit leaves no room for the sweep once its threads have started.
    mallopt(M_ARENA_MAX, 1);
#endif
    inicio::garante_descritores_padrao();
    mensagens::programa("quelvanos-sweep");
    return mensagens::executa([&] { return varre(argc, argv); });
}

// quelvanos-sweep: the navigation rule over every target, every start and many worlds, written as
// a table (sweep.csv), a map (sweep.png) and a page (sweep.html).
#include "escrita.h"
#include "execucao_varredura.h"
#include "inicio.h"
#include "mapa.h"
#include "mensagens.h"
#include "opcoes.h"
#include "pagina_varredura.h"
#include "quelvano.h"
#include "tabela_varredura.h"
#include "varredura.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <future>
#include <memory>
#include <sched.h>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

const char *const kUso =
    "usage: quelvanos-sweep [--vary target|start|none] [--start X,Y] [--target X,Y]\n"
    "                       [--stride S] [--seed N | --seeds A-B] [--jobs N] [--shard K/N]\n"
    "                       [--out DIR]\n"
    "       quelvanos-sweep --from TABLE.csv [--vary target|start] [--out DIR]\n"
    "\n"
    "Walks the robot, exactly as the program does, to the end of every walk of a sweep and\n"
    "writes into DIR (default: the current directory):\n"
    "  sweep.csv   one row per walk: seed, start, target, how it ended, steps, end, cycle\n"
    "  sweep.png   the map: each swept point in the colour of its end\n"
    "  sweep.html  the map with its legend and summary; hover a point for its row\n"
    "\n"
    "  --vary WHAT     target (default): every target from the start; start: every start\n"
    "                  toward the target; none: just the one walk (no map)\n"
    "  --start X,Y     the start, 0 to 599 each (default 16,300)\n"
    "  --target X,Y    the target, 0 to 599 each (default 530,280)\n"
    "  --stride S      the varied point's x and y run 0, S, 2S, ... up to 599; 1 to 600\n"
    "                  (default 10)\n"
    "  --seed N        the world's seed, 0 to 4294967295 (default 87)\n"
    "  --seeds A-B     every seed from A to B, each its own world\n"
    "  --jobs N        threads, 1 to 4096 (default: every core it may run on); the files are\n"
    "                  the same for any N\n"
    "  --shard K/N     walk only the K-th of N equal blocks of the rows and write only its\n"
    "                  sweep.csv; the N tables, headers but the first dropped, are the whole one\n"
    "  --from TABLE    draw sweep.png and sweep.html from a whole sweep's table\n"
    "  --out DIR       folder to write into; it must exist\n"
    "  --help          this text\n";

struct pedido {
    std::string pasta = ".";
    std::string varia;
    std::string de_tabela;
    int xi = -1, yi = -1, xf = -1, yf = -1;
    int passo = 0;
    long long semente = -1;
    long long semente_a = -1, semente_b = -1;
    unsigned tarefas = 0;
    long long parte = 0, partes = 0;
};

pedido le_pedido(int argc, char *argv[]) {
    pedido p;
    opcoes o(kUso, "the folder goes after --out, the table after --from");
    o.texto("--out", "a folder", p.pasta);
    o.escolha("--vary", {"target", "start", "none"}, p.varia);
    o.ponto("--start", p.xi, p.yi);
    o.ponto("--target", p.xf, p.yf);
    o.inteiro("--stride", 1, 600, p.passo);
    o.inteiro("--seed", 0LL, 4294967295LL, p.semente);
    o.faixa("--seeds", 0, 4294967295LL, p.semente_a, p.semente_b);
    o.inteiro("--jobs", 1u, 4096u, p.tarefas);
    o.parte("--shard", 1000000, p.parte, p.partes);
    o.texto("--from", "a table", p.de_tabela);
    o.le(argc, argv);
    if (p.semente >= 0 && p.semente_a >= 0) mensagens::uso("--seed and --seeds do not go together");
    if (!p.de_tabela.empty()) {
        const char *sozinha = p.xi >= 0          ? "--start"
                              : p.xf >= 0        ? "--target"
                              : p.passo > 0      ? "--stride"
                              : p.semente >= 0   ? "--seed"
                              : p.semente_a >= 0 ? "--seeds"
                              : p.tarefas > 0    ? "--jobs"
                              : p.partes > 0     ? "--shard"
                                                 : nullptr;
        if (sozinha != nullptr)
            mensagens::uso(std::string(sozinha) + " does not go with --from: the table says it");
        if (p.varia == "none") mensagens::uso("--from draws a map, which --vary none has not");
    }
    if (p.varia == "start" && p.xi >= 0)
        mensagens::uso("--start does not go with --vary start: the start is what varies");
    if ((p.varia.empty() || p.varia == "target") && p.xf >= 0)
        mensagens::uso("--target does not go with --vary target: the target is what varies");
    return p;
}

tabela_varredura::plano plano_de(const pedido &p) {
    tabela_varredura::plano q;
    const quelvano padrao;
    q.o_que = p.varia == "start"  ? tabela_varredura::varia::partida
              : p.varia == "none" ? tabela_varredura::varia::nenhum
                                  : tabela_varredura::varia::alvo;
    q.passo = p.passo > 0 ? p.passo : 10;
    q.semente_a = q.semente_b = inicio::SEMENTE_PADRAO;
    if (p.semente >= 0) q.semente_a = q.semente_b = static_cast<unsigned>(p.semente);
    if (p.semente_a >= 0) {
        q.semente_a = static_cast<unsigned>(p.semente_a);
        q.semente_b = static_cast<unsigned>(p.semente_b);
    }
    // Only the fixed point is kept; the varied one comes from each row.
    q.xi = q.o_que == tabela_varredura::varia::partida ? 0 : p.xi >= 0 ? p.xi : padrao.xi;
    q.yi = q.o_que == tabela_varredura::varia::partida ? 0 : p.yi >= 0 ? p.yi : padrao.yi;
    q.xf = q.o_que == tabela_varredura::varia::alvo ? 0 : p.xf >= 0 ? p.xf : padrao.xf;
    q.yf = q.o_que == tabela_varredura::varia::alvo ? 0 : p.yf >= 0 ? p.yf : padrao.yf;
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
execucao_varredura::progresso progresso_no_terminal() {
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

std::string le_tabela(const std::string &caminho) {
    std::ifstream f(caminho, std::ios::binary);
    std::ostringstream s;
    if (f) s << f.rdbuf();
    if (!f || f.bad()) mensagens::falha(caminho + ": " + std::strerror(errno));
    return s.str();
}

int varre(int argc, char *argv[]) {
    const pedido p = le_pedido(argc, argv);
    if (const int erro = escrita::verifica_pasta(p.pasta))
        mensagens::falha(p.pasta + ": " + std::strerror(erro) +
                         " (--out takes an existing folder)");
    escrita::protege_sinais();
    const auto comeco = std::chrono::steady_clock::now();

    tabela_varredura::plano q;
    std::vector<caminhada::desfecho> resultados;
    std::string csv;
    std::string quais;
    std::uint64_t inicio = 0;
    const unsigned tarefas = p.tarefas > 0 ? p.tarefas : nucleos();
    if (!p.de_tabela.empty()) {
        std::string erro;
        const auto se_um =
            p.varia == "start" ? tabela_varredura::varia::partida : tabela_varredura::varia::alvo;
        if (!tabela_varredura::le(le_tabela(p.de_tabela), se_um, q, resultados, erro))
            mensagens::falha(p.de_tabela + ": " + erro);
    } else {
        q = plano_de(p);
        std::uint64_t fim = q.linhas();
        if (p.partes > 0) {
            tabela_varredura::fatia(q.linhas(), static_cast<std::uint64_t>(p.parte),
                                    static_cast<std::uint64_t>(p.partes), inicio, fim);
            quais = "shard " + std::to_string(p.parte) + "/" + std::to_string(p.partes) + ": ";
        }
        resultados = execucao_varredura::executa(q, inicio, fim, tarefas, progresso_no_terminal());
    }

    // The map and the page need the whole sweep; a shard and a single walk have neither. The
    // map, the page's rows and the table (with the summary) each need only the finished rows,
    // so they are made at once on threads of their own; the page then takes in the map.
    const bool desenha = p.partes == 0 && q.o_que != tabela_varredura::varia::nenhum;
    std::string png;
    std::string html;
    pagina_varredura::partes partes;
    // After what they fill: should the table fail, each waits for its task before those go.
    std::future<std::string> desenho;
    std::future<std::string> linhas_da_pagina;
    if (desenha) {
        desenho = std::async(std::launch::async, [&q, &resultados, &png] {
            std::unique_ptr<varredura::mundo> mundo;
            if (q.sementes() == 1) mundo = std::make_unique<varredura::mundo>(q.semente_a);
            std::string erro;
            if (!mapa::png(mapa::desenha(q, resultados, mundo.get()), png, erro,
                           mapa::textos_de(q, resultados)))
                return erro;
            return std::string();
        });
        linhas_da_pagina = std::async(std::launch::async, [&q, &resultados, &partes] {
            std::string erro;
            if (!pagina_varredura::prepara(q, resultados, partes, erro)) return erro;
            return std::string();
        });
    }
    if (p.de_tabela.empty()) csv = execucao_varredura::csv(q, inicio, resultados, tarefas);
    const std::string resumo = tabela_varredura::resume(resultados).texto();
    if (desenha) {
        for (std::future<std::string> *f : {&desenho, &linhas_da_pagina}) {
            const std::string erro = f->get();
            if (!erro.empty()) mensagens::falha(erro);
        }
        html = pagina_varredura::monta(partes, png);
    }

    escrita e(p.pasta);
    if (p.de_tabela.empty()) e.adiciona("sweep.csv", texto(csv));
    if (desenha) {
        e.adiciona("sweep.png", texto(png));
        e.adiciona("sweep.html", texto(html));
    }
    std::string arquivo, motivo;
    if (!e.grava(arquivo, motivo) || !e.confirma(arquivo, motivo))
        mensagens::falha(arquivo + ": " + motivo);

    const double segundos =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - comeco).count();
    char tempo[32];
    std::snprintf(tempo, sizeof tempo, "%.3f s", segundos);
    const std::string escritos = !p.de_tabela.empty() ? "sweep.png and sweep.html"
                                 : desenha            ? "sweep.csv, sweep.png and sweep.html"
                                                      : "sweep.csv";
    return mensagens::escreve_saida(mensagens::programa() + ": " + quais + resumo + "; " + tempo +
                                        "; " + escritos + " in " + p.pasta + "\n",
                                    "the files are in place in " + p.pasta +
                                        ", but this summary could not be written");
}

} // namespace

int main(int argc, char *argv[]) {
    inicio::garante_descritores_padrao();
    mensagens::programa("quelvanos-sweep");
    return mensagens::executa([&] { return varre(argc, argv); });
}

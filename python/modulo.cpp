// The Python module's native part: worlds, walks and sweeps of the very core the programs run,
// handed to Python as NumPy arrays, the sweep's threads working with the GIL released.
#include "caminhada.h"
#include "caminhadas_em_fios.h"
#include "constantes.h"
#include "inicio.h"
#include "mensagens.h"
#include "opcoes.h"
#include "regra.h"
#include "regra_texto.h"
#include "tabela_varredura.h"
#include "terreno.h"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>
#include <sched.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace py = pybind11;

namespace {

// A world of each Python thread's own, so calls on several threads never share one; kept from
// call to call, as its 4 MB cost more to map afresh than to generate.
struct grade {
    std::vector<int> celulas = std::vector<int>(static_cast<std::size_t>(X) * Y * IT);
    int (*g())[Y][IT] { return reinterpret_cast<int(*)[Y][IT]>(celulas.data()); }
};
grade &grade_da_thread() {
    thread_local grade w;
    return w;
}

// An option as the command line would read it: its messages are the programs' own, turned into
// Python's terms (an option --name is the argument name=).
class pedido_python {
  public:
    explicit pedido_python(const char *funcao) : o_("", ""), funcao_(funcao) {}
    opcoes &o() { return o_; }
    void le(const std::vector<std::string> &argumentos) {
        std::vector<const char *> argv{"quelvanos"};
        for (const std::string &a : argumentos)
            argv.push_back(a.c_str());
        try {
            o_.le(static_cast<int>(argv.size()), argv.data());
        } catch (const mensagens::fim &f) {
            recusa(f.erro);
        }
    }
    // A usage error of the command line, worded for Python.
    [[noreturn]] void recusa(std::string motivo) const {
        const std::string ajuda = " (see --help)";
        if (motivo.size() >= ajuda.size() &&
            motivo.compare(motivo.size() - ajuda.size(), ajuda.size(), ajuda) == 0)
            motivo.erase(motivo.size() - ajuda.size());
        for (std::size_t i = motivo.find("--"); i != std::string::npos; i = motivo.find("--", i))
            motivo.erase(i, 2);
        throw py::value_error(motivo + " (see help(quelvanos." + funcao_ + "))");
    }

  private:
    opcoes o_;
    std::string funcao_;
};

// The cores this process may run on (taskset, cgroups' cpusets), as the sweep counts them.
unsigned nucleos() {
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    if (sched_getaffinity(0, sizeof cpus, &cpus) == 0 && CPU_COUNT(&cpus) > 0)
        return static_cast<unsigned>(CPU_COUNT(&cpus));
    const unsigned n = std::thread::hardware_concurrency();
    return n > 0 ? n : 1;
}

// The vegetation layer as rows of the grid: [y, x], y the row from the top, x the column from the
// left, as the window shows it.
py::array_t<std::int32_t> mundo(const std::vector<std::string> &argumentos, bool limpa) {
    pedido_python p("world");
    long long semente = inicio::SEMENTE_PADRAO;
    int manchas = terreno::MANCHAS_PADRAO;
    const quelvano padrao;
    int xi = padrao.xi, yi = padrao.yi, xf = padrao.xf, yf = padrao.yf;
    p.o().inteiro("--seed", 0LL, 4294967295LL, semente);
    p.o().inteiro("--patches", 0, terreno::MAX_MANCHAS, manchas);
    p.o().ponto("--start", xi, yi);
    p.o().ponto("--target", xf, yf);
    p.le(argumentos);
    py::array_t<std::int32_t> a({static_cast<py::ssize_t>(Y), static_cast<py::ssize_t>(X)});
    std::int32_t *saida = a.mutable_data();
    {
        const py::gil_scoped_release solta;
        grade &w = grade_da_thread();
        inicio::gera_mundo(w.g(), static_cast<unsigned>(semente), manchas);
        if (limpa) inicio::limpa_quadrados(w.g(), xi, yi, xf, yf);
        for (std::uint32_t y = 0; y < Y; y++)
            for (std::uint32_t x = 0; x < X; x++)
                saida[static_cast<std::size_t>(y) * X + x] = w.g()[x][y][0];
    }
    return a;
}

// A walk as the recorder walks it: to its true end (a cycle once round), with its trace.
py::tuple caminha(const std::vector<std::string> &argumentos) {
    pedido_python p("walk");
    long long semente = inicio::SEMENTE_PADRAO;
    int manchas = terreno::MANCHAS_PADRAO;
    const quelvano padrao;
    int xi = padrao.xi, yi = padrao.yi, xf = padrao.xf, yf = padrao.yf;
    p.o().inteiro("--seed", 0LL, 4294967295LL, semente);
    p.o().inteiro("--patches", 0, terreno::MAX_MANCHAS, manchas);
    p.o().ponto("--start", xi, yi);
    p.o().ponto("--target", xf, yf);
    std::vector<regra> regras;
    p.o().regra("--rule", regras);
    p.le(argumentos);
    const regra r = regras.empty() ? regra{} : regras.back();
    std::vector<std::int64_t> caminho;
    std::string rastro;
    caminhada::desfecho d;
    {
        const py::gil_scoped_release solta;
        grade &w = grade_da_thread();
        inicio::prepara_mundo(w.g(), static_cast<unsigned>(semente), xi, yi, xf, yf, manchas);
        caminhada c(w.g(), xi, yi, xf, yf, r);
        caminho = {xi, yi};
        std::ostringstream texto;
        for (;;) {
            const caminhada::fim como = c.passo(&texto);
            if (como == caminhada::fim::chegou || como == caminhada::fim::parou) break;
            caminho.push_back(c.robo().xi);
            caminho.push_back(c.robo().yi);
            if (como == caminhada::fim::ciclo) break;
        }
        rastro = texto.str();
        d = c.resultado();
    }
    py::array_t<std::int64_t> a({static_cast<py::ssize_t>(caminho.size() / 2), py::ssize_t{2}});
    std::copy(caminho.begin(), caminho.end(), a.mutable_data());
    return py::make_tuple(caminhada::nome(d.como), d.passos, py::make_tuple(d.x, d.y), d.periodo, a,
                          rastro);
}

// Python's pending signal, once the walks have stopped for it.
struct interrompida {};

// The sweep's columns as NumPy arrays, each row the table's row of that walk.
py::dict varre(const std::vector<std::string> &argumentos) {
    pedido_python p("sweep");
    std::string varia;
    int xi = -1, yi = -1, xf = -1, yf = -1, passo = 0;
    long long semente = -1, semente_a = -1, semente_b = -1;
    std::vector<long long> contagens;
    long long pares = 0, distancia_a = -1, distancia_b = -1;
    unsigned tarefas = 0;
    long long parte = 0, partes = 0;
    p.o().escolha("--vary", {"target", "start", "none", "pairs"}, varia);
    p.o().inteiro("--pairs", 1LL, 1000000LL, pares);
    p.o().faixa("--distance", 0, 1000, distancia_a, distancia_b);
    p.o().ponto("--start", xi, yi);
    p.o().ponto("--target", xf, yf);
    p.o().inteiro("--stride", 1, 600, passo);
    p.o().inteiro("--seed", 0LL, 4294967295LL, semente);
    p.o().faixa("--seeds", 0, 4294967295LL, semente_a, semente_b);
    p.o().contagens("--patches", 0, terreno::MAX_MANCHAS, contagens);
    p.o().inteiro("--jobs", 1u, 4096u, tarefas);
    p.o().parte("--shard", 1000000, parte, partes);
    // One rule (rule=) and a list of them (rules=), each as --rule takes it: the first the
    // baseline, each walking the very same walks.
    std::vector<regra> regras;
    p.o().regra("--rule", regras);
    p.o().regra("--rules", regras);
    p.le(argumentos);
    for (std::size_t i = 0; i < regras.size(); i++)
        for (std::size_t j = 0; j < i; j++)
            if (regras[i] == regras[j])
                p.recusa("rules: the rule " + regra_texto::nome(regras[i]) +
                         " is given twice: each rule is walked once");
    if (varia == "start" && xi >= 0)
        p.recusa("--start does not go with --vary start: the start is what varies");
    if ((varia.empty() || varia == "target") && xf >= 0)
        p.recusa("--target does not go with --vary target: the target is what varies");
    if (varia == "pairs") {
        if (pares == 0) p.recusa("--vary pairs needs --pairs N, the pairs of each world");
        if (distancia_a < 0) p.recusa("--vary pairs needs --distance A-B, their distance in cells");
        const char *fixo = xi >= 0     ? "--start"
                           : xf >= 0   ? "--target"
                           : passo > 0 ? "--stride"
                                       : nullptr;
        if (fixo != nullptr)
            p.recusa(std::string(fixo) +
                     " does not go with --vary pairs: each pair has its own start and target");
        if (varredura::pares_a_distancia(static_cast<int>(distancia_a),
                                         static_cast<int>(distancia_b))
                .quantos() == 0)
            p.recusa("--distance " + std::to_string(distancia_a) + "-" +
                     std::to_string(distancia_b) + ": no two cells where a walk can start (x " +
                     std::to_string(varredura::pares_a_distancia::x_de) + " to " +
                     std::to_string(varredura::pares_a_distancia::x_ate) + ", y " +
                     std::to_string(varredura::pares_a_distancia::y_de) + " to " +
                     std::to_string(varredura::pares_a_distancia::y_ate) + ") lie so far apart");
    } else if (pares > 0 || distancia_a >= 0) {
        p.recusa(std::string(pares > 0 ? "--pairs" : "--distance") +
                 " goes only with --vary pairs (or --distance with --from, for a table of pairs)");
    }

    varredura::plano q;
    const quelvano padrao;
    q.o_que = varia == "start"   ? varredura::varia::partida
              : varia == "none"  ? varredura::varia::nenhum
              : varia == "pairs" ? varredura::varia::pares
                                 : varredura::varia::alvo;
    q.passo = passo > 0 ? passo : 10;
    q.semente_a = q.semente_b = inicio::SEMENTE_PADRAO;
    if (semente >= 0) q.semente_a = q.semente_b = static_cast<unsigned>(semente);
    if (semente_a >= 0) {
        q.semente_a = static_cast<unsigned>(semente_a);
        q.semente_b = static_cast<unsigned>(semente_b);
    }
    if (!contagens.empty()) q.contagens_em(std::vector<int>(contagens.begin(), contagens.end()));
    // Only the fixed point is kept; the varied one comes from each row.
    q.xi = q.o_que == varredura::varia::partida ? 0 : xi >= 0 ? xi : padrao.xi;
    q.yi = q.o_que == varredura::varia::partida ? 0 : yi >= 0 ? yi : padrao.yi;
    q.xf = q.o_que == varredura::varia::alvo ? 0 : xf >= 0 ? xf : padrao.xf;
    q.yf = q.o_que == varredura::varia::alvo ? 0 : yf >= 0 ? yf : padrao.yf;
    if (!regras.empty()) {
        q.regra = regras.front();
        q.outras.assign(regras.begin() + 1, regras.end());
    }
    if (q.o_que == varredura::varia::pares)
        q.pares_em(static_cast<std::uint64_t>(pares), static_cast<int>(distancia_a),
                   static_cast<int>(distancia_b));
    // The rows are counted in 64 bits, as the command line counts them.
    if (q.mundos() > std::numeric_limits<std::uint64_t>::max() / q.pontos() / q.regras())
        p.recusa(std::to_string(q.pontos()) + " points in each of " + std::to_string(q.mundos()) +
                 " worlds" +
                 (q.regras() > 1 ? " by " + std::to_string(q.regras()) + " rules" : "") +
                 " are more walks than a sweep can count (at most " +
                 std::to_string(std::numeric_limits<std::uint64_t>::max()) + ")");
    std::uint64_t inicio = 0, fim = q.linhas();
    if (partes > 0)
        varredura::fatia(q.linhas(), static_cast<std::uint64_t>(parte),
                         static_cast<std::uint64_t>(partes), inicio, fim);
    const std::uint64_t n = fim - inicio;

    // The whole numbers in one block, a column a row of it (pandas keeps them so without a
    // copy); the cycle as read_csv reads a column with empty fields, NaN where it is empty.
    py::array_t<std::int64_t> inteiros({py::ssize_t{10}, static_cast<py::ssize_t>(n)});
    std::int64_t *c[10];
    for (std::size_t j = 0; j < 10; j++)
        c[j] = inteiros.mutable_data() + j * n;
    // The length as read_csv reads the table's three decimals: the thousandths, over 1000.
    py::array_t<double> comprimentos(static_cast<py::ssize_t>(n));
    double *comprimento = comprimentos.mutable_data();
    py::array_t<double> ciclos(static_cast<py::ssize_t>(n));
    double *ciclo = ciclos.mutable_data();
    py::array_t<std::int8_t> desfechos(static_cast<py::ssize_t>(n));
    std::int8_t *como = desfechos.mutable_data();
    // Each row's rule as its index into the rules' spellings.
    py::array_t<std::int32_t> indices(static_cast<py::ssize_t>(n));
    std::int32_t *de_regra = indices.mutable_data();

    // Python's signals are looked at every few hundredths of a second while the walks run: a
    // Ctrl-C stops them as soon as the blocks being walked are done.
    PyObject *tipo = nullptr, *valor = nullptr, *origem = nullptr;
    auto ultima = std::chrono::steady_clock::now();
    auto olha_sinais = [&] {
        const auto agora = std::chrono::steady_clock::now();
        if (agora - ultima < std::chrono::milliseconds(20)) return;
        ultima = agora;
        const py::gil_scoped_acquire com_gil;
        if (PyErr_CheckSignals() == 0) return;
        PyErr_Fetch(&tipo, &valor, &origem);
        throw interrompida{};
    };
    unsigned em_quantas = 0;
    const unsigned pedidas = tarefas > 0 ? tarefas : nucleos();
    const double vazio = std::numeric_limits<double>::quiet_NaN();
    try {
        const py::gil_scoped_release solta;
        varredura::plano::cursor linha(q, inicio);
        std::uint64_t i = 0;
        caminhadas_em_fios::corre(
            q, inicio, fim, pedidas, false, [&](std::uint64_t, std::uint64_t) { olha_sinais(); },
            [&](const caminhadas_em_fios::bloco &b) {
                for (const caminhada::desfecho &d : b.fins) {
                    const varredura::par &par = linha.par();
                    c[0][i] = linha.semente();
                    c[1][i] = par.xi;
                    c[2][i] = par.yi;
                    c[3][i] = par.xf;
                    c[4][i] = par.yf;
                    c[5][i] = d.passos;
                    c[6][i] = d.x;
                    c[7][i] = d.y;
                    c[8][i] = linha.manchas();
                    c[9][i] = d.vegetacao;
                    comprimento[i] =
                        static_cast<double>(tabela_varredura::milesimos(d.comprimento)) / 1000.0;
                    const bool e_ciclo = d.como == caminhada::fim::ciclo;
                    ciclo[i] = e_ciclo ? static_cast<double>(d.periodo) : vazio;
                    como[i] = static_cast<std::int8_t>(d.como == caminhada::fim::chegou  ? 0
                                                       : d.como == caminhada::fim::parou ? 1
                                                                                         : 2);
                    de_regra[i] = static_cast<std::int32_t>(linha.regra());
                    linha.avanca();
                    i++;
                }
                olha_sinais();
            },
            &em_quantas);
    } catch (const interrompida &) {
        PyErr_Restore(tipo, valor, origem);
        throw py::error_already_set();
    }
    py::dict d;
    d["integers"] = inteiros;
    d["cycle"] = ciclos;
    d["length"] = comprimentos;
    d["outcome"] = desfechos;
    d["rule"] = indices;
    py::list nomes;
    for (std::size_t j = 0; j < q.regras(); j++)
        nomes.append(regra_texto::nome(q.regra_numero(j)));
    d["rules"] = nomes;
    d["threads"] = em_quantas;
    d["threads_asked"] = pedidas;
    return d;
}

} // namespace

PYBIND11_MODULE(_quelvanos, m) {
    m.doc() = "The native part of the quelvanos module: see help(quelvanos).";
    m.def("world", &mundo, py::arg("arguments"), py::arg("clear"));
    m.def("walk", &caminha, py::arg("arguments"));
    m.def("sweep", &varre, py::arg("arguments"));
    m.attr("X") = X;
    m.attr("Y") = Y;
    m.attr("MAX_PATCHES") = terreno::MAX_MANCHAS;
}

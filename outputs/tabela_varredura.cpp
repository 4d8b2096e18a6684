// The sweep's rows in order, their CSV text, the table read back, and the summary of the ends.
#include "tabela_varredura.h"

#include "passo.h"
#include "regra_texto.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

namespace {

// The pairs of a world while its end is not yet read: more than any sweep draws.
constexpr std::uint64_t kPorDescobrir = std::uint64_t{1} << 40;

// Two digits at a time: the pairs 00 to 99, so a number takes one table read per two digits.
constexpr char kPares[] = "00010203040506070809101112131415161718192021222324252627282930313233"
                          "34353637383940414243444546474849505152535455565758596061626364656667"
                          "6869707172737475767778798081828384858687888990919293949596979899";

// How many digits `v` has.
template <typename T> int algarismos(T v) {
    int n = 1;
    for (;;) {
        if (v < 10) return n;
        if (v < 100) return n + 1;
        if (v < 1000) return n + 2;
        if (v < 10000) return n + 3;
        v /= 10000;
        n += 4;
    }
}

// The digits of `v` at `d`, from the last two back; the end of them.
template <typename T> char *digitos(char *d, T v) {
    char *const fim = d + algarismos(v);
    char *p = fim;
    while (v >= 100) {
        const auto r = static_cast<std::size_t>(v % 100);
        v /= 100;
        p -= 2;
        std::memcpy(p, kPares + 2 * r, 2);
    }
    if (v >= 10) {
        std::memcpy(p - 2, kPares + 2 * static_cast<std::size_t>(v), 2);
    } else {
        p[-1] = static_cast<char>('0' + static_cast<unsigned>(v));
    }
    return fim;
}

// Most numbers of a row fit 32 bits, whose division by 100 is cheaper.
char *numero(char *d, std::uint64_t v) {
    if (v <= 0xFFFFFFFFu) return digitos(d, static_cast<std::uint32_t>(v));
    return digitos(d, v);
}

char *inteiro(char *d, long long v) {
    if (v >= 0) return numero(d, static_cast<std::uint64_t>(v));
    *d = '-';
    return numero(d + 1, static_cast<std::uint64_t>(-(v + 1)) + 1);
}

void numero(std::string &s, std::uint64_t v) {
    char d[20];
    s.append(d, static_cast<std::size_t>(numero(d, v) - d));
}

// The outcomes' names with their lengths, taken once from the walk's own names, each padded to
// eight bytes so that it is copied in one move.
struct nome_do_fim {
    char texto[8];
    std::size_t tamanho;
};
nome_do_fim nome_de(caminhada::fim como) {
    nome_do_fim n{};
    n.tamanho = std::min(sizeof n.texto, std::strlen(caminhada::nome(como)));
    std::memcpy(n.texto, caminhada::nome(como), n.tamanho);
    return n;
}
const nome_do_fim &nome(caminhada::fim como) {
    using fim = caminhada::fim;
    static const nome_do_fim nomes[] = {nome_de(fim::andando), nome_de(fim::chegou),
                                        nome_de(fim::parou), nome_de(fim::ciclo)};
    const auto i = static_cast<std::size_t>(como);
    return nomes[i < 4 ? i : 0];
}

// A walk's end as its row has it after the points: outcome, steps, end and the period of a
// cycle (empty for any other end).
char *fim_em(char *o, const caminhada::desfecho &d) {
    const nome_do_fim &n = nome(d.como);
    std::memcpy(o, n.texto, sizeof n.texto);
    o += n.tamanho;
    *o++ = ',';
    o = inteiro(o, d.passos);
    *o++ = ',';
    o = inteiro(o, d.x);
    *o++ = ',';
    o = inteiro(o, d.y);
    *o++ = ',';
    if (d.como == caminhada::fim::ciclo) o = inteiro(o, d.periodo);
    return o;
}

// A walk's two measures as its row has them, between commas: the length in cells to three
// decimals (milesimos) and the vegetation; each empty where it is not known (a table from before
// the columns, read back).
char *medidas_em(char *o, const caminhada::desfecho &d) {
    if (d.comprimento >= 0) {
        const std::uint64_t milesimos = tabela_varredura::milesimos(d.comprimento);
        o = numero(o, milesimos / 1000);
        *o++ = '.';
        const auto r = static_cast<unsigned>(milesimos % 1000);
        *o++ = static_cast<char>('0' + r / 100);
        std::memcpy(o, kPares + 2 * static_cast<std::size_t>(r % 100), 2);
        o += 2;
    }
    *o++ = ',';
    if (d.vegetacao >= 0) o = numero(o, static_cast<std::uint64_t>(d.vegetacao));
    return o;
}

// One row at `o`, which has room for tabela_varredura::kMaiorLinha bytes; the end of it.
char *linha_em(char *o, unsigned semente, const varredura::par &p, const caminhada::desfecho &d,
               int manchas, std::string_view regra) {
    o = numero(o, semente);
    for (const int v : {p.xi, p.yi, p.xf, p.yf}) {
        *o++ = ',';
        o = inteiro(o, v);
    }
    *o++ = ',';
    o = fim_em(o, d);
    *o++ = ',';
    o = inteiro(o, manchas);
    *o++ = ',';
    o = medidas_em(o, d);
    *o++ = ',';
    std::memcpy(o, regra.data(), std::min(regra.size(), tabela_varredura::kMaiorRegra));
    o += std::min(regra.size(), tabela_varredura::kMaiorRegra);
    *o++ = '\n';
    return o;
}

// The text every row of one world under one rule shares, written once for them: its seed and
// fixed point before the varied one (or, for a start sweep, the fixed target after it), its
// patch count before the measures, and its rule with the line end after them. Each part is
// copied whole, in a fixed number of bytes, and the row goes on where its text ends: so a row is
// given `kFolga` bytes more room than its widest. (The last part is copied in kFolga bytes when
// it fits them, as the program's rule's does, else in its own length.)
class partes_do_mundo {
  public:
    static constexpr std::size_t kFolga = 16;

    partes_do_mundo(const varredura::plano::cursor &c, varredura::varia o_que,
                    std::string_view regra)
        : alvo_(o_que == varredura::varia::alvo) {
        const varredura::par &p = c.par();
        char *o = numero(antes_, c.semente());
        *o++ = ',';
        if (alvo_) {
            o = inteiro(o, p.xi);
            *o++ = ',';
            o = inteiro(o, p.yi);
            *o++ = ',';
        }
        n_antes_ = static_cast<std::size_t>(o - antes_);
        o = meio_;
        o = inteiro(o, p.xf);
        *o++ = ',';
        o = inteiro(o, p.yf);
        *o++ = ',';
        n_meio_ = static_cast<std::size_t>(o - meio_);
        o = manchas_;
        *o++ = ',';
        o = inteiro(o, c.manchas());
        *o++ = ',';
        n_manchas_ = static_cast<std::size_t>(o - manchas_);
        o = depois_;
        *o++ = ',';
        const std::size_t n = std::min(regra.size(), tabela_varredura::kMaiorRegra);
        std::memcpy(o, regra.data(), n);
        o += n;
        *o++ = '\n';
        n_depois_ = static_cast<std::size_t>(o - depois_);
        curto_ = n_depois_ <= kFolga;
    }

    // The row of the varied point `p` that ended as `d`, at `o`, which has room for
    // kMaiorLinha + kFolga bytes; the end of it.
    char *linha(char *o, const varredura::par &p, const caminhada::desfecho &d) const {
        std::memcpy(o, antes_, sizeof antes_);
        o += n_antes_;
        if (alvo_) {
            o = inteiro(o, p.xf);
            *o++ = ',';
            o = inteiro(o, p.yf);
            *o++ = ',';
        } else {
            o = inteiro(o, p.xi);
            *o++ = ',';
            o = inteiro(o, p.yi);
            *o++ = ',';
            std::memcpy(o, meio_, sizeof meio_);
            o += n_meio_;
        }
        o = fim_em(o, d);
        std::memcpy(o, manchas_, sizeof manchas_);
        o = medidas_em(o + n_manchas_, d);
        if (curto_) {
            std::memcpy(o, depois_, kFolga);
        } else {
            std::memcpy(o, depois_, n_depois_);
        }
        return o + n_depois_;
    }

  private:
    bool alvo_;
    // The seed and a start's point: 10 + 1 + 2 x 12 bytes at most.
    char antes_[40] = {};
    std::size_t n_antes_;
    // A target's point: 2 x 12 bytes at most.
    char meio_[24] = {};
    std::size_t n_meio_;
    // The patch count between two commas: 13 bytes at most.
    char manchas_[kFolga] = {};
    std::size_t n_manchas_;
    // The rule after a comma, and the line end.
    char depois_[kFolga + tabela_varredura::kMaiorRegra] = {};
    std::size_t n_depois_;
    bool curto_;
};

// A number as the table writes it: digits only, no leading zero, at most `maximo`.
bool le_numero(std::string_view c, std::uint64_t maximo, std::uint64_t &v) {
    if (c.empty() || c.size() > 19 || (c.size() > 1 && c[0] == '0')) return false;
    v = 0;
    for (char ch : c) {
        if (ch < '0' || ch > '9') return false;
        v = v * 10 + static_cast<std::uint64_t>(ch - '0');
    }
    return v <= maximo;
}

// The fields of a line into `c` (views into it, and room reused from row to row, so that a table
// of millions of rows copies and allocates nothing for each).
void campos(std::string_view linha, std::vector<std::string_view> &c) {
    // A row's fields are a few bytes each: a byte at a time beats a search call per field.
    // A field in double quotes (a rule's, which holds commas) runs to its closing quote.
    c.clear();
    std::size_t de = 0;
    for (std::size_t i = 0; i < linha.size(); i++) {
        if (i == de && linha[i] == '"') {
            const std::size_t fecha = linha.find('"', i + 1);
            if (fecha == std::string_view::npos) break;
            i = fecha;
            continue;
        }
        if (linha[i] != ',') continue;
        c.emplace_back(linha.data() + de, i - de);
        de = i + 1;
    }
    c.emplace_back(linha.data() + de, linha.size() - de);
}

const char *const kCampos[] = {"seed",    "start_x", "start_y",    "target_x", "target_y",
                               "outcome", "steps",   "end_x",      "end_y",    "cycle",
                               "patches", "length",  "vegetation", "rule"};

// "'texto'", cut short and kept to one line by the caller's escaping.
std::string citado(std::string_view texto) {
    return "'" + std::string(texto.substr(0, 80)) + (texto.size() > 80 ? "...'" : "'");
}

// Why the fields of a row are not a walk of the table, naming the field; "" when they are one.
// A row from before the patches column has ten fields, and 300 patches; one from before the rule
// column eleven. The rule's field is left to the caller, who gives its arrival radius.
std::string motivo_da_linha(const std::vector<std::string_view> &c, std::size_t colunas,
                            long long chegada, unsigned &semente, int &manchas, varredura::par &par,
                            caminhada::desfecho &d) {
    const bool sem_manchas = colunas < 11;
    if (c.size() != colunas)
        return std::to_string(c.size()) + " fields where a row has " + std::to_string(colunas);
    std::uint64_t v[11] = {};
    v[10] = terreno::MANCHAS_PADRAO;
    if (!le_numero(c[0], 4294967295u, v[0]))
        return "seed " + citado(c[0]) + " is not a number from 0 to 4294967295";
    const std::uint64_t lados[] = {X - 1, Y - 1, X - 1, Y - 1};
    for (std::size_t k = 1; k < 5; k++)
        if (!le_numero(c[k], lados[k - 1], v[k]))
            return std::string(kCampos[k]) + " " + citado(c[k]) + " is not a cell from 0 to " +
                   std::to_string(lados[k - 1]);
    if (c[5] == caminhada::nome(caminhada::fim::chegou)) {
        d.como = caminhada::fim::chegou;
    } else if (c[5] == caminhada::nome(caminhada::fim::parou)) {
        d.como = caminhada::fim::parou;
    } else if (c[5] == caminhada::nome(caminhada::fim::ciclo)) {
        d.como = caminhada::fim::ciclo;
    } else {
        return "outcome " + citado(c[5]) + " is not arrived, stopped or cycles";
    }
    const bool ciclo = d.como == caminhada::fim::ciclo;
    const std::uint64_t estados = tabela_varredura::estados;
    // A cycle's first repeated state is at least one step short of the last new one.
    const std::uint64_t maximo_de_passos = ciclo ? estados - 2 : estados - 1;
    if (!le_numero(c[6], maximo_de_passos, v[6]))
        return "steps " + citado(c[6]) + " is not a number from 0 to " +
               std::to_string(maximo_de_passos) + ": a walk passes at most " +
               std::to_string(estados) + " states before one comes back";
    for (std::size_t k = 7; k < 9; k++)
        if (!le_numero(c[k], lados[k - 7], v[k]))
            return std::string(kCampos[k]) + " " + citado(c[k]) + " is not a cell from 0 to " +
                   std::to_string(lados[k - 7]);
    if (ciclo) {
        // A period of 1 is a state that stays as it was: a stop, not a cycle.
        const std::uint64_t maximo = estados - v[6];
        if (!le_numero(c[9], maximo, v[9]) || v[9] < 2)
            return "cycle " + citado(c[9]) + " is not a period from 2 to " +
                   std::to_string(maximo) + ": with its " + std::to_string(v[6]) +
                   " steps a walk passes at most " + std::to_string(estados) +
                   " states before one comes back";
    } else if (!c[9].empty()) {
        return "cycle " + citado(c[9]) + " is given for a walk that did not cycle";
    }
    if (!sem_manchas && !le_numero(c[10], terreno::MAX_MANCHAS, v[10]))
        return "patches " + citado(c[10]) + " is not a number from 0 to " +
               std::to_string(terreno::MAX_MANCHAS);
    // The measures: unknown in a table from before them.
    d.comprimento = d.vegetacao = -1;
    if (colunas > 11) {
        const std::string_view l = c[11];
        const std::size_t ponto = l.find('.');
        std::uint64_t inteira = 0, fracao = 0, vegetacao = 0;
        const std::uint64_t maximo = 1000000000000ull; // cells: far beyond any walk's
        if (ponto == std::string_view::npos || l.size() - ponto != 4 ||
            !le_numero(l.substr(0, ponto), maximo, inteira) ||
            !std::all_of(l.begin() + static_cast<std::ptrdiff_t>(ponto) + 1, l.end(),
                         [](char ch) { return ch >= '0' && ch <= '9'; }))
            return "length " + citado(l) + " is not a length in cells with three decimals";
        for (std::size_t k = ponto + 1; k < l.size(); k++)
            fracao = fracao * 10 + static_cast<std::uint64_t>(l[k] - '0');
        if (!le_numero(c[12], maximo, vegetacao))
            return "vegetation " + citado(c[12]) + " is not a whole number of density";
        const auto milesimo = caminhada::desfecho::por_celula / 1000;
        d.comprimento = static_cast<long long>(inteira) * caminhada::desfecho::por_celula +
                        static_cast<long long>(fracao) * milesimo;
        d.vegetacao = static_cast<long long>(vegetacao);
    }
    semente = static_cast<unsigned>(v[0]);
    manchas = static_cast<int>(v[10]);
    par = {static_cast<int>(v[1]), static_cast<int>(v[2]), static_cast<int>(v[3]),
           static_cast<int>(v[4])};
    d.passos = static_cast<long>(v[6]);
    d.x = static_cast<int>(v[7]);
    d.y = static_cast<int>(v[8]);
    d.periodo = static_cast<long>(v[9]);
    const long long dx = static_cast<long long>(d.x) - par.xf;
    const long long dy = static_cast<long long>(d.y) - par.yf;
    if (d.como == caminhada::fim::chegou &&
        (std::max(dx, -dx) > chegada || std::max(dy, -dy) > chegada))
        return "end_x,end_y " + citado(std::string(c[7]).append(",").append(c[8])) +
               " is more than " + std::to_string(chegada) +
               " cells from the target, where an arrival by its rule ends";
    return "";
}

std::string ponto_texto(int x, int y) {
    return std::to_string(x) + "," + std::to_string(y);
}

} // namespace

const char *tabela_varredura::cabecalho() {
    return "seed,start_x,start_y,target_x,target_y,outcome,steps,end_x,end_y,cycle,patches,length,"
           "vegetation,rule\n";
}

const char *tabela_varredura::cabecalho_sem_regra() {
    return "seed,start_x,start_y,target_x,target_y,outcome,steps,end_x,end_y,cycle,patches\n";
}

std::string tabela_varredura::campo_da_regra(const ::regra &r) {
    const std::string nome = regra_texto::nome(r);
    return nome.find(',') == std::string::npos ? nome : "\"" + nome + "\"";
}

const char *tabela_varredura::cabecalho_sem_manchas() {
    return "seed,start_x,start_y,target_x,target_y,outcome,steps,end_x,end_y,cycle\n";
}

void tabela_varredura::escreve_linha(std::string &s, unsigned semente, const varredura::par &p,
                                     const caminhada::desfecho &d, int manchas,
                                     std::string_view regra) {
    char linha[kMaiorLinha];
    s.append(linha,
             static_cast<std::size_t>(linha_em(linha, semente, p, d, manchas, regra) - linha));
}

void tabela_varredura::escreve_linhas(std::string &s, const varredura::plano &p,
                                      std::uint64_t primeira, const caminhada::desfecho *fins,
                                      std::size_t n) {
    // Room for as many rows of a real walk's length, no more than a block of rows ever took; a
    // row is written straight into it while the widest row would fit, the last few through a
    // buffer of their own (and the room grows only for rows longer than a real walk's).
    const std::size_t por_linha = 48;
    const std::size_t vaga = kMaiorLinha + partes_do_mundo::kFolga;
    std::size_t usado = s.size();
    s.resize(usado + n * por_linha);
    varredura::plano::cursor c(p, primeira);
    std::vector<std::string> regras;
    for (std::size_t j = 0; j < p.regras(); j++)
        regras.push_back(campo_da_regra(p.regra_numero(j)));
    // With one walk a world, or random pairs, nothing is shared between rows.
    const bool partes = p.o_que != varredura::varia::nenhum && p.o_que != varredura::varia::pares;
    std::uint64_t mundo = c.mundo();
    std::size_t regra = c.regra();
    partes_do_mundo m(c, p.o_que, regras[regra]);
    for (std::size_t i = 0; i < n; i++, c.avanca()) {
        if (partes && (c.mundo() != mundo || c.regra() != regra)) {
            mundo = c.mundo();
            regra = c.regra();
            m = partes_do_mundo(c, p.o_que, regras[regra]);
        }
        char avulsa[vaga];
        const bool cabe = s.size() - usado >= vaga;
        char *const de = cabe ? &s[usado] : avulsa;
        char *const ate =
            partes ? m.linha(de, c.par(), fins[i])
                   : linha_em(de, c.semente(), c.par(), fins[i], c.manchas(), regras[c.regra()]);
        const auto k = static_cast<std::size_t>(ate - de);
        if (!cabe) {
            if (s.size() - usado < k) s.resize(usado + k + (n - i - 1) * por_linha);
            std::memcpy(&s[usado], avulsa, k);
        }
        usado += k;
    }
    s.resize(usado);
}

std::string tabela_varredura::csv(const varredura::plano &p, std::uint64_t inicio,
                                  const std::vector<caminhada::desfecho> &resultados) {
    std::string s = cabecalho();
    escreve_linhas(s, p, inicio, resultados.data(), resultados.size());
    return s;
}

tabela_varredura::leitura::leitura(varredura::varia se_um_por_semente, recebe r)
    : se_um_(se_um_por_semente), recebe_(std::move(r)) {}

void tabela_varredura::leitura::pares(int a, int b) {
    pares_a_ = a;
    pares_b_ = b;
}

bool tabela_varredura::leitura::le(const char *dados, std::size_t n, std::string &erro) {
    if (parou_) return false;
    std::size_t i = 0;
    while (i < n) {
        if (no_cabecalho_) {
            // Up to the first line end, and only as many bytes as the longer header (and a mark
            // before it) can take.
            const std::size_t maximo = std::char_traits<char>::length(cabecalho()) + 3;
            const char *fim_da_linha =
                static_cast<const char *>(std::memchr(dados + i, '\n', n - i));
            const std::size_t ate =
                fim_da_linha != nullptr ? static_cast<std::size_t>(fim_da_linha - dados) + 1 : n;
            const std::size_t k = std::min(ate - i, maximo - pendente_.size());
            pendente_.append(dados + i, k);
            i += k;
            if (!le_cabecalho(erro)) {
                parou_ = true;
                return false;
            }
            continue;
        }
        const char *fim_da_linha = static_cast<const char *>(std::memchr(dados + i, '\n', n - i));
        const std::size_t ate =
            fim_da_linha != nullptr ? static_cast<std::size_t>(fim_da_linha - dados) : n;
        if (pendente_.size() + (ate - i) > kLinhaMaxima) {
            pendente_.append(dados + i, std::min(ate - i, kLinhaMaxima));
            erro = "line " + std::to_string(lidas_ + 2) +
                   " is not a row of a sweep table: longer than any row: " + citado(pendente_);
            parou_ = true;
            return false;
        }
        pendente_.append(dados + i, ate - i);
        i = ate;
        if (fim_da_linha == nullptr) break;
        i++;
        if (!linha(pendente_, erro)) {
            parou_ = true;
            return false;
        }
        pendente_.clear();
    }
    return true;
}

namespace {

std::string erro_de_cabecalho() {
    const std::string cab = tabela_varredura::cabecalho();
    const std::string sem_regra = tabela_varredura::cabecalho_sem_regra();
    const std::string antigo = tabela_varredura::cabecalho_sem_manchas();
    return "not a sweep table: the first line is not the header '" + cab.substr(0, cab.size() - 1) +
           "' (or, from before the measures and the rule, '" +
           sem_regra.substr(0, sem_regra.size() - 1) + "', or from before the patches column, '" +
           antigo.substr(0, antigo.size() - 1) + "')";
}

} // namespace

bool tabela_varredura::leitura::le_cabecalho(std::string &erro) {
    static const char marca[] = "\xEF\xBB\xBF";
    // Each header with its columns, newest first.
    const std::pair<std::string, std::size_t> cabecalhos[] = {
        {cabecalho(), 14}, {cabecalho_sem_regra(), 11}, {cabecalho_sem_manchas(), 10}};
    // The mark is dropped once it is all there; a part of it waits for the rest.
    std::size_t de = 0;
    const std::size_t m = std::min<std::size_t>(3, pendente_.size());
    if (pendente_.compare(0, m, marca, m) == 0) {
        if (pendente_.size() < 3) return true;
        de = 3;
    }
    const std::size_t tem = pendente_.size() - de;
    auto comeca = [&](const std::string &c) {
        return tem <= c.size() && pendente_.compare(de, tem, c, 0, tem) == 0;
    };
    // The bytes so far must begin one of the headers; the first that cannot is refused.
    if (std::none_of(std::begin(cabecalhos), std::end(cabecalhos),
                     [&](const auto &c) { return comeca(c.first); })) {
        erro = erro_de_cabecalho();
        return false;
    }
    // Only a whole header ends in a line end.
    if (tem == 0 || pendente_.back() != '\n') return true;
    for (const auto &[texto, colunas] : cabecalhos)
        if (tem == texto.size()) colunas_ = colunas;
    pendente_.clear();
    no_cabecalho_ = false;
    return true;
}

bool tabela_varredura::leitura::confere(std::uint64_t k, unsigned semente, int manchas,
                                        const varredura::par &par, const ::regra &regra,
                                        std::string &erro) {
    // The pairs of the first world's first rule run until a row of another world or rule.
    if (q_.o_que == varredura::varia::pares && q_.n_pares == kPorDescobrir &&
        (semente != q_.semente_a || manchas != q_.manchas_a || !(regra == q_.regra)))
        q_.n_pares = k;
    const std::uint64_t n = q_.pontos();
    // A world's walks under one rule, and then the next rule's: the first world tells the rules,
    // each new until the rows pass to the second world.
    if (!regras_fixas_ && k > 0 && k % n == 0) {
        if (semente == q_.semente_a && manchas == q_.manchas_a) {
            for (std::size_t j = 0; j < q_.regras(); j++)
                if (q_.regra_numero(j) == regra) {
                    erro = "not a whole sweep: line " + std::to_string(k + 2) + " walks rule " +
                           regra_texto::nome(regra) + " a second time in the first world";
                    return false;
                }
            q_.outras.push_back(regra);
        } else {
            regras_fixas_ = true;
        }
    }
    const std::uint64_t por_mundo = n * q_.regras();
    const std::uint64_t mundo = k / por_mundo;
    // The first row of a world at a new patch count, before any: the seeds of each count are
    // those read so far, and the step between counts is this one's.
    if (!contagens_ && k % por_mundo == 0 && manchas > q_.manchas_a && k > 0) {
        contagens_ = true;
        q_.manchas_passo = manchas - q_.manchas_a;
        contagens_lidas_.assign(1, q_.manchas_a);
    }
    // The seeds of the first count, one by one from the first until one is left out (a table of
    // some of a sweep's seeds), then as their list: any seed above the last may be the next.
    const std::uint64_t ns = sementes_lidas_.empty()
                                 ? static_cast<std::uint64_t>(q_.semente_b) - q_.semente_a + 1
                                 : sementes_lidas_.size();
    const auto semente_de = [&](std::uint64_t i) -> std::uint64_t {
        return sementes_lidas_.empty() ? q_.semente_a + i : sementes_lidas_[i];
    };
    std::uint64_t esperada = mundo < ns ? semente_de(mundo) : semente_de(ns - 1) + 1;
    bool nova_semente = false;
    if (!contagens_ && mundo == ns && semente > semente_de(ns - 1)) {
        esperada = semente;
        nova_semente = true;
    }
    long long contagem = q_.manchas_a;
    // A new count may be any above the last: the counts of a list need no step.
    bool nova = false;
    if (contagens_) {
        esperada = semente_de(mundo % ns);
        const std::uint64_t ci = mundo / ns;
        if (ci < contagens_lidas_.size()) {
            contagem = contagens_lidas_[static_cast<std::size_t>(ci)];
        } else {
            nova = manchas > contagens_lidas_.back();
            contagem = nova ? manchas : -1;
        }
    }
    // A pair is its seed's own: drawn from the seed this row must have.
    const varredura::par e = q_.o_que == varredura::varia::pares && esperada <= 4294967295u
                                 ? q_.sorteio->sorteia(static_cast<unsigned>(esperada), k % n)
                                 : q_.par(k);
    const ::regra &regra_esperada = q_.regra_numero(static_cast<std::size_t>(k / n % q_.regras()));
    if (semente == esperada && manchas == contagem && par.xi == e.xi && par.yi == e.yi &&
        par.xf == e.xf && par.yf == e.yf && regra == regra_esperada) {
        if (contagens_) {
            q_.manchas_b = manchas;
            if (nova) contagens_lidas_.push_back(manchas);
        } else if (nova_semente) {
            if (sementes_lidas_.empty() && semente != q_.semente_b + 1u)
                for (std::uint64_t i = q_.semente_a; i <= q_.semente_b; i++)
                    sementes_lidas_.push_back(static_cast<unsigned>(i));
            if (!sementes_lidas_.empty()) sementes_lidas_.push_back(semente);
            q_.semente_b = semente;
        }
        return true;
    }
    std::string de_quem = esperada > 4294967295u ? std::string("a seed past 4294967295")
                                                 : "seed " + std::to_string(esperada);
    if (!contagens_ && mundo == ns && !nova_semente)
        de_quem = "a seed above " + std::to_string(semente_de(ns - 1));
    if (contagem < 0) {
        de_quem += " with more than " + std::to_string(contagens_lidas_.back()) + " patches";
    } else if (contagem > terreno::MAX_MANCHAS) {
        de_quem += " in a world past " + std::to_string(terreno::MAX_MANCHAS) + " patches";
    } else if (contagens_ || manchas != q_.manchas_a) {
        de_quem += " with " + std::to_string(contagem) + " patches";
    }
    // One walk a world whose first is no swept point: the table of a --vary none run, which is
    // no sweep of targets or starts (that would go to, or from, 0,0 at stride 600).
    if (k == 0 && q_.lado() == 1 && q_.o_que != varredura::varia::pares && semente == esperada &&
        manchas == contagem) {
        const bool alvo = q_.o_que == varredura::varia::alvo;
        erro = "line 2 is a walk from " + ponto_texto(par.xi, par.yi) + " to " +
               ponto_texto(par.xf, par.yf) +
               " in each world, as --vary none writes: --from draws a map, which such a table "
               "has not (one walk a world that it draws is a sweep at stride 600, " +
               (alvo ? "to 0,0" : "from 0,0") + ")";
        return false;
    }
    std::string por = "";
    if (q_.regras() > 1 || regra != regra_esperada)
        por = " by rule " + regra_texto::nome(regra_esperada);
    erro = "not a whole sweep: line " + std::to_string(k + 2) + " should be the walk of " +
           de_quem + " from " + ponto_texto(e.xi, e.yi) + " to " + ponto_texto(e.xf, e.yf) + por;
    return false;
}

// The rule of a row's field: read once for each spelling met (a table has a few), and only in
// its canonical spelling, which the row's rewriting then holds it to.
bool tabela_varredura::leitura::le_regra(std::string_view campo, ::regra &r,
                                         const std::string *&canonico, std::string &erro) {
    for (const auto &l : regras_lidas_)
        if (l.campo == campo) {
            r = l.r;
            canonico = &l.canonico;
            return true;
        }
    std::string_view nome = campo;
    if (nome.size() >= 2 && nome.front() == '"' && nome.back() == '"')
        nome = nome.substr(1, nome.size() - 2);
    std::string motivo;
    if (!regra_texto::le(nome, r, motivo)) {
        erro = "rule " + citado(campo) + " is not a rule: " + motivo;
        return false;
    }
    regras_lidas_.push_back({std::string(campo), r, campo_da_regra(r)});
    canonico = &regras_lidas_.back().canonico;
    return true;
}

bool tabela_varredura::leitura::linha(const std::string &texto, std::string &erro) {
    const std::uint64_t k = lidas_;
    unsigned semente = 0;
    int manchas = terreno::MANCHAS_PADRAO;
    varredura::par par;
    caminhada::desfecho d;
    ::regra regra;
    campos(texto, campos_);
    std::string motivo;
    const std::string *campo_da_regra = nullptr;
    if (colunas_ > 11 && campos_.size() == colunas_)
        le_regra(campos_[13], regra, campo_da_regra, motivo);
    if (motivo.empty())
        motivo = motivo_da_linha(campos_, colunas_, regra.chegada, semente, manchas, par, d);
    if (!motivo.empty()) {
        erro = "line " + std::to_string(k + 2) + " is not a row of a sweep table: " + motivo;
        return false;
    }
    // Every field was read in the table's own spelling; the row as a whole must be too (an old
    // row is a new one without its last columns).
    std::string &refeita = refeita_;
    refeita.clear();
    escreve_linha(refeita, semente, par, d, manchas,
                  campo_da_regra != nullptr ? std::string_view(*campo_da_regra)
                                            : std::string_view(regra_texto::do_programa));
    if (colunas_ < 14) {
        std::string coluna = ",,," + std::string(regra_texto::do_programa) + "\n";
        if (colunas_ < 11) coluna.insert(0, "," + std::to_string(terreno::MANCHAS_PADRAO));
        refeita.replace(refeita.size() - coluna.size(), coluna.size(), "\n");
    }
    if (refeita.size() != texto.size() + 1 || refeita.compare(0, texto.size(), texto) != 0) {
        erro = "line " + std::to_string(k + 2) +
               " is not a row of a sweep table: not written as the table writes its rows: " +
               citado(texto);
        return false;
    }
    lidas_++;
    if (k == 0) {
        semente0_ = semente;
        manchas0_ = manchas;
        par0_ = par;
        d0_ = d;
        regra0_ = regra;
        return true;
    }
    if (k == 1) {
        // The sweep the rows must be: its first seed, patch count and rule, its fixed point and
        // stride from the first two rows (or one walk a world when the second row is of another
        // world or rule).
        q_.semente_a = q_.semente_b = semente0_;
        q_.manchas_a = q_.manchas_b = manchas0_;
        q_.regra = regra0_;
        q_.xi = par0_.xi;
        q_.yi = par0_.yi;
        q_.xf = par0_.xf;
        q_.yf = par0_.yf;
        const bool outro_mundo = semente != semente0_ || manchas != manchas0_ || regra != regra0_;
        const bool ambos = par.xi != par0_.xi || par.yi != par0_.yi;
        if (pares_a_ >= 0) {
            if (!outro_mundo && (!ambos || (par.xf == par0_.xf && par.yf == par0_.yf))) {
                erro = "not a table of random pairs: its second row moves only the " +
                       std::string(ambos ? "start" : "target") + " (--distance goes only with one)";
                return false;
            }
            q_.pares_em(outro_mundo ? 1 : kPorDescobrir, pares_a_, pares_b_);
            q_.passo = 600;
        } else if (!outro_mundo && ambos && (par.xf != par0_.xf || par.yf != par0_.yf)) {
            erro = "a table of random pairs (its second row moves the start and the target): "
                   "--from needs the --distance A-B it was swept with, to draw its pairs again";
            return false;
        } else if (outro_mundo) {
            q_.o_que = se_um_;
            q_.passo = 600;
        } else {
            q_.o_que = (par.xi != par0_.xi || par.yi != par0_.yi) ? varredura::varia::partida
                                                                  : varredura::varia::alvo;
            q_.passo = q_.o_que == varredura::varia::partida ? par.xi : par.xf;
            if (q_.passo < 1) q_.passo = 600; // a second row at x 0 fits no stride: refused below
        }
        if (q_.o_que == varredura::varia::alvo) q_.xf = q_.yf = 0;
        if (q_.o_que == varredura::varia::partida) q_.xi = q_.yi = 0;
        if (q_.o_que == varredura::varia::pares) q_.xi = q_.yi = q_.xf = q_.yf = 0;
        if (!confere(0, semente0_, manchas0_, par0_, regra0_, erro)) return false;
        recebe_(0, q_, d0_);
    }
    if (!confere(k, semente, manchas, par, regra, erro)) return false;
    recebe_(k, q_, d);
    return true;
}

bool tabela_varredura::leitura::fim(varredura::plano &p, std::string &erro) {
    if (parou_) return false;
    parou_ = true;
    if (no_cabecalho_) {
        erro = erro_de_cabecalho();
        return false;
    }
    if (!pendente_.empty()) {
        erro = "line " + std::to_string(lidas_ + 2) + " has no line end";
        return false;
    }
    if (lidas_ == 0) {
        erro = "the table has no rows";
        return false;
    }
    if (lidas_ == 1) {
        // A single row: one walk of one world.
        q_.semente_a = q_.semente_b = semente0_;
        q_.manchas_a = q_.manchas_b = manchas0_;
        q_.regra = regra0_;
        q_.o_que = se_um_;
        q_.passo = 600;
        q_.xi = q_.o_que == varredura::varia::partida ? 0 : par0_.xi;
        q_.yi = q_.o_que == varredura::varia::partida ? 0 : par0_.yi;
        q_.xf = q_.o_que == varredura::varia::alvo ? 0 : par0_.xf;
        q_.yf = q_.o_que == varredura::varia::alvo ? 0 : par0_.yf;
        if (pares_a_ >= 0) q_.pares_em(1, pares_a_, pares_b_);
        if (!confere(0, semente0_, manchas0_, par0_, regra0_, erro)) return false;
        recebe_(0, q_, d0_);
    }
    if (q_.o_que == varredura::varia::pares && q_.n_pares == kPorDescobrir) q_.n_pares = lidas_;
    const std::uint64_t por_mundo = q_.pontos() * q_.regras();
    if (!sementes_lidas_.empty()) q_.sementes_em(sementes_lidas_);
    if (lidas_ % por_mundo != 0 || (contagens_ && lidas_ % (por_mundo * q_.sementes()) != 0)) {
        std::string contagens;
        if (q_.manchas_a != q_.manchas_b) {
            contagens = ", patches ";
            bool passo = true;
            for (std::size_t i = 1; i < contagens_lidas_.size(); i++)
                passo = passo && contagens_lidas_[i] - contagens_lidas_[i - 1] == q_.manchas_passo;
            if (passo) {
                contagens += std::to_string(q_.manchas_a) + " to " + std::to_string(q_.manchas_b) +
                             " by " + std::to_string(q_.manchas_passo);
            } else {
                for (std::size_t i = 0; i < contagens_lidas_.size(); i++)
                    contagens += (i == 0 ? "" : ",") + std::to_string(contagens_lidas_[i]);
            }
        }
        erro = "not a whole sweep: " + std::to_string(lidas_) + " rows, where seeds " +
               std::to_string(q_.semente_a) + " to " + std::to_string(q_.semente_b) +
               (q_.sementes_lista ? " (" + std::to_string(q_.sementes()) + " of them)" : "") +
               contagens +
               (q_.o_que == varredura::varia::pares ? " of " + std::to_string(q_.n_pares) + " pairs"
                                                    : " at stride " + std::to_string(q_.passo)) +
               (q_.regras() > 1 ? " by " + std::to_string(q_.regras()) + " rules" : "") + " make " +
               std::to_string(q_.linhas());
        return false;
    }
    if (contagens_) q_.contagens_em(contagens_lidas_);
    p = q_;
    return true;
}

bool tabela_varredura::le(const std::string &texto, varredura::varia se_um_por_semente,
                          varredura::plano &p, std::vector<caminhada::desfecho> &resultados,
                          std::string &erro) {
    resultados.clear();
    leitura l(se_um_por_semente,
              [&resultados](std::uint64_t, const varredura::plano &, const caminhada::desfecho &d) {
                  resultados.push_back(d);
              });
    return l.le(texto.data(), texto.size(), erro) && l.fim(p, erro);
}

std::string tabela_varredura::resumo::texto() const {
    std::string s;
    numero(s, caminhadas);
    s += caminhadas == 1 ? " walk: " : " walks: ";
    numero(s, chegaram);
    s += " arrived, ";
    numero(s, pararam);
    s += " stopped, ";
    numero(s, ciclaram);
    s += ciclaram == 1 ? " cycle" : " cycles";
    s += "; median steps of the arrivals " + mediana;
    if (!intervalos.empty()) s += "; " + intervalos;
    return s;
}

tabela_varredura::resumo
tabela_varredura::resume(const std::vector<caminhada::desfecho> &resultados) {
    contagem c;
    for (const caminhada::desfecho &d : resultados)
        c.conta(d);
    return c.total();
}

void tabela_varredura::contagem::conta(const caminhada::desfecho &d) {
    r_.caminhadas++;
    if (d.como == caminhada::fim::chegou) {
        r_.chegaram++;
        const long kPoucos = 1 << 16;
        if (d.passos >= 0 && d.passos < kPoucos) {
            if (poucos_.size() <= static_cast<std::size_t>(d.passos))
                poucos_.resize(static_cast<std::size_t>(d.passos) + 1, 0);
            poucos_[static_cast<std::size_t>(d.passos)]++;
        } else {
            muitos_[d.passos]++;
        }
    } else if (d.como == caminhada::fim::parou) {
        r_.pararam++;
    } else if (d.como == caminhada::fim::ciclo) {
        r_.ciclaram++;
    }
}

tabela_varredura::resumo tabela_varredura::contagem::total() const {
    resumo r = r_;
    if (r.chegaram == 0) {
        r.mediana = "none";
        return r;
    }
    // The arrivals' steps in order, by their counts: negative ones first (none from a walk),
    // then the vector's, then the larger ones.
    std::vector<std::pair<long, std::uint64_t>> ordem;
    for (const auto &[passos, n] : muitos_)
        if (passos < 0) ordem.emplace_back(passos, n);
    for (std::size_t i = 0; i < poucos_.size(); i++)
        if (poucos_[i] > 0) ordem.emplace_back(static_cast<long>(i), poucos_[i]);
    for (const auto &[passos, n] : muitos_)
        if (passos >= 0) ordem.emplace_back(passos, n);
    // The k-th smallest (from 0).
    auto k_esimo = [&](std::uint64_t k) {
        for (const auto &[passos, n] : ordem) {
            if (k < n) return passos;
            k -= n;
        }
        return ordem.back().first;
    };
    const std::uint64_t meio = r.chegaram / 2;
    const long alto = k_esimo(meio);
    if (r.chegaram % 2 == 1) {
        r.mediana = std::to_string(alto);
        return r;
    }
    const long baixo = k_esimo(meio - 1);
    const long soma = baixo + alto;
    r.mediana = std::to_string(soma / 2) + (soma % 2 != 0 ? ".5" : "");
    return r;
}

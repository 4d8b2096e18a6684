// A rule read from its text and written back in its one canonical spelling.
#include "regra_texto.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

// The keys in their canonical order.
constexpr std::string_view chaves[] = {"box",      "step", "arrive", "headings",
                                       "reversal", "aim",  "steer"};
// Shown only in the unknown-key message and kept by hand beside chaves: a key added to one must be
// added to the other.
constexpr std::string_view lista_de_chaves = "box, step, arrive, headings, reversal, aim, steer";

// Each slot turning toward its own box: the upper, middle and lower box of the robot's column,
// then those of the column ahead (the program's table, for comparison: -90, 45, 0, 0, -45, 90).
constexpr float rumos_das_caixas[C] = {-90.0f, 90.0f, 45.0f, 0.0f, -45.0f, 0.0f};

// Exact float equality is enough here, because le() copies headings from a table and does no
// arithmetic on them.
bool mesmos_rumos(const float (&a)[C], const float (&b)[C]) {
    return std::equal(std::begin(a), std::end(a), std::begin(b));
}

// Digits only, at most three of them (every range here is below 100).
bool numero(std::string_view v, int &n) {
    // The length limit also keeps n at 999 or less, so the sum below cannot overflow. Leading
    // zeros pass: "07" reads as 7.
    if (v.empty() || v.size() > 3) return false;
    n = 0;
    for (const char c : v) {
        // A sign, a space or a point fails here, leaving n half built; callers use n only after
        // true.
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    return true;
}

std::string aspas(std::string_view v) {
    return "'" + std::string(v) + "'";
}

} // namespace

// Works through the text pair by pair, storing each value as it is accepted, except the step,
// which waits until the box is known. On false, r may already hold the pairs before the faulty
// one, so a caller must not walk by it.
bool regra_texto::le(std::string_view texto, regra &r, std::string &erro) {
    r = regra{};
    if (texto == do_programa) return true;
    if (texto.empty()) {
        erro = "an empty rule (write key=value pairs separated by commas, or program)";
        return false;
    }
    std::vector<std::string_view> vistas;
    std::string_view passo_dado;
    while (true) {
        const std::size_t virgula = texto.find(',');
        // Without a comma, virgula is npos and substr takes all that is left; a missing '=' makes
        // the whole pair the key in the same way.
        const std::string_view par = texto.substr(0, virgula);
        const std::size_t igual = par.find('=');
        const std::string_view chave = par.substr(0, igual);
        // A trailing or doubled comma leaves an empty key, which is refused here: "box=7," fails
        // with unknown key ''. So does "program" inside a list.
        if (std::find(std::begin(chaves), std::end(chaves), chave) == std::end(chaves)) {
            erro = "unknown key " + aspas(chave) + " (the keys are " +
                   std::string(lista_de_chaves) + ")";
            return false;
        }
        if (std::find(vistas.begin(), vistas.end(), chave) != vistas.end()) {
            erro = "the key " + std::string(chave) + " is given twice";
            return false;
        }
        // The views point at the caller's characters; remove_prefix below moves only the start of
        // texto, so they stay valid.
        vistas.push_back(chave);
        if (igual == std::string_view::npos) {
            erro =
                "the key " + std::string(chave) + " needs a value (" + std::string(chave) + "=...)";
            return false;
        }
        const std::string_view v = par.substr(igual + 1);
        // Sets destino only when v is one of the two words, matched exactly, so a refused value
        // leaves the field as it was.
        const auto interruptor = [&](bool &destino, std::string_view sim, std::string_view nao) {
            if (v != sim && v != nao) {
                erro = std::string(chave) + " takes " + std::string(sim) + " or " +
                       std::string(nao) + ", not " + aspas(v);
                return false;
            }
            destino = v == sim;
            return true;
        };
        int n = 0;
        if (chave == "box") {
            if (!numero(v, n) || n < 3 || n > 15 || n % 2 == 0) {
                erro = "box takes an odd number from 3 to 15, not " + aspas(v);
                return false;
            }
            r.caixa = n;
        } else if (chave == "step") {
            // Its range depends on the box, which may come later: checked at the end.
            passo_dado = v;
        } else if (chave == "arrive") {
            if (!numero(v, n) || n > 50) {
                erro = "arrive takes a number from 0 to 50, not " + aspas(v);
                return false;
            }
            r.chegada = n;
        } else if (chave == "headings") {
            bool caixas = false;
            if (!interruptor(caixas, "boxes", "slots")) return false;
            if (caixas)
                std::copy(std::begin(rumos_das_caixas), std::end(rumos_das_caixas),
                          std::begin(r.angulo_do_slot));
        } else if (chave == "reversal") {
            if (!interruptor(r.sem_reversao, "on", "off")) return false;
        } else if (chave == "aim") {
            bool ambas = false;
            if (!interruptor(ambas, "both", "forward")) return false;
            r.alvo = ambas ? regra::mira::ambas : regra::mira::frente;
        } else if (!interruptor(r.desvia, "on", "off")) {
            return false;
        }
        if (virgula == std::string_view::npos) break;
        texto.remove_prefix(virgula + 1);
    }
    // "step=" leaves passo_dado empty just as no step at all does; looking in vistas tells them
    // apart, so the empty value is refused.
    if (!passo_dado.empty() || std::find(vistas.begin(), vistas.end(), "step") != vistas.end()) {
        int n = 0;
        const int maximo = passo_maximo(r.caixa);
        if (!numero(passo_dado, n) || n < 1 || n > maximo) {
            erro = "step takes a number from 1 to " + std::to_string(maximo) +
                   " with box=" + std::to_string(r.caixa) + ", not " + aspas(passo_dado);
            return false;
        }
        r.passo = n;
    } else if (r.passo > passo_maximo(r.caixa)) {
        erro = "step is 5 unless given, longer than box=" + std::to_string(r.caixa) +
               " allows: give a step from 1 to " + std::to_string(passo_maximo(r.caixa));
        return false;
    }
    return true;
}

std::string regra_texto::nome(const regra &r) {
    const regra padrao;
    const bool rumos_das_vagas = mesmos_rumos(r.angulo_do_slot, padrao.angulo_do_slot);
    // Headings are written only as a choice between the two tables, so any other set is given up
    // before anything is spelled.
    if (!rumos_das_vagas && !mesmos_rumos(r.angulo_do_slot, rumos_das_caixas)) return "";
    std::string s;
    // Puts a comma before every pair but the first; the order of the calls below is the canonical
    // key order.
    const auto junta = [&s](std::string_view chave, const std::string &valor) {
        if (!s.empty()) s += ',';
        s += chave;
        s += '=';
        s += valor;
    };
    if (r.caixa != padrao.caixa) junta("box", std::to_string(r.caixa));
    if (r.passo != padrao.passo) junta("step", std::to_string(r.passo));
    if (r.chegada != padrao.chegada) junta("arrive", std::to_string(r.chegada));
    if (!rumos_das_vagas) junta("headings", "boxes");
    if (!r.sem_reversao) junta("reversal", "off");
    if (r.alvo == regra::mira::ambas) junta("aim", "both");
    if (!r.desvia) junta("steer", "off");
    return s.empty() ? std::string(do_programa) : s;
}

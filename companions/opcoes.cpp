// Strict reading of the companion programs' options: every value is checked whole, nothing is
// taken from a prefix, and a refusal echoes the value as given.
#include "opcoes.h"

#include "constantes.h"
#include "mensagens.h"
#include "regra_texto.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <utility>

namespace {

// Whole numbers: digits only, a minus only where negatives are allowed; false when the text is not
// one or lies outside [minimo, maximo]. No overflow: more than 18 digits is out of any range here.
bool le_inteiro(const std::string &texto, long long minimo, long long maximo, long long &valor) {
    // `valor` is written on success alone, so a caller's variable keeps what it held after a
    // refusal. A plus sign, a space or an empty text is refused; leading zeros pass and count
    // towards the 18 digits.
    std::size_t i = 0;
    // With a non-negative minimum the minus is not skipped here, so the digit check below refuses
    // it.
    const bool negativo = minimo < 0 && !texto.empty() && texto[0] == '-';
    if (negativo) i = 1;
    // The first half refuses an empty text and a lone "-". The second keeps `v` at
    // 999999999999999999 at most, which a long long holds, so the loop needs no overflow check.
    if (texto.size() == i || texto.size() - i > 18) return false;
    long long v = 0;
    for (; i < texto.size(); i++) {
        if (texto[i] < '0' || texto[i] > '9') return false;
        v = v * 10 + (texto[i] - '0');
    }
    if (negativo) v = -v;
    if (v < minimo || v > maximo) return false;
    valor = v;
    return true;
}

// Digits with at most one decimal point between them, within [minimo, maximo].
bool le_decimal(const std::string &texto, double minimo, double maximo, double &valor) {
    // The text is checked character by character before strtod sees it, because strtod alone would
    // also take signs, exponents, "inf", hexadecimal and a number followed by other text.
    if (texto.empty() || texto.size() > 20) return false;
    int pontos = 0;
    for (const char c : texto) {
        if (c == '.') {
            pontos++;
        } else if (c < '0' || c > '9') {
            return false;
        }
    }
    // A point needs a digit on both sides: "0.5" passes, ".5", "5." and "1.2.3" do not.
    if (pontos > 1 || texto.front() == '.' || texto.back() == '.') return false;
    const double v = std::strtod(texto.c_str(), nullptr);
    if (!(v >= minimo && v <= maximo)) return false;
    valor = v;
    return true;
}

// "A<sep>B" split at its only separator; false when there is not exactly one.
bool divide(const std::string &texto, char separador, std::string &a, std::string &b) {
    // Either side may come out empty: ",5" gives "" and "5". The callers catch that, since
    // le_inteiro and le_fator refuse an empty text.
    const std::size_t i = texto.find(separador);
    if (i == std::string::npos || texto.find(separador, i + 1) != std::string::npos) return false;
    a = texto.substr(0, i);
    b = texto.substr(i + 1);
    return true;
}

// A bound as a refusal shows it. std::to_string gives six decimals, so 0.02 goes from "0.020000"
// to "0.02", and 60 from "60.000000" to "60." and then "60". The point stops the erasing before it
// reaches the zeros of the whole part.
std::string numero(double v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

// Ends in the exception mensagens::uso throws, so code after a call to it runs with checked
// values. `nota` goes straight after the closing quote and must bring its own punctuation, as the
// ": a frame lasts..." of --fps does.
[[noreturn]] void recusa(const std::string &nome, const std::string &espera,
                         const std::string &valor, const std::string &nota = "") {
    mensagens::uso(nome + " takes " + espera + ", not '" + valor + "'" + nota);
}

} // namespace

opcoes::opcoes(std::string uso, std::string dica) : uso_(std::move(uso)), dica_(std::move(dica)) {}

// Every kind of option ends up here as a name and a closure that `le` runs later. The closures
// hold the destinations by reference, so those variables must live until `le` has returned.
void opcoes::declara(const std::string &nome, bool com_valor,
                     std::function<void(const std::string &)> guarda) {
    opcoes_.push_back(opcao{nome, com_valor, std::move(guarda)});
}

// The name and description are captured by copy because the closure runs after this call has
// returned, when temporaries made from literals are gone.
void opcoes::texto(const std::string &nome, const std::string &o_que, std::string &destino) {
    declara(nome, true, [nome, o_que, &destino](const std::string &v) {
        // An empty value gets here from "--out=" or from an empty argument after the name.
        if (v.empty()) mensagens::uso(nome + " needs " + o_que);
        destino = v;
    });
}

// The range is checked in long long before `guarda` sees the number, so a `guarda` that stores it
// in a narrower type relies on the bounds fitting that type.
void opcoes::inteiro_(const std::string &nome, long long minimo, long long maximo,
                      const std::string &nota, const std::function<void(long long)> &guarda) {
    declara(nome, true, [=](const std::string &v) {
        long long n = 0;
        if (!le_inteiro(v, minimo, maximo, n))
            recusa(nome,
                   "a whole number from " + std::to_string(minimo) + " to " +
                       std::to_string(maximo),
                   v, nota);
        guarda(n);
    });
}

void opcoes::decimal(const std::string &nome, double minimo, double maximo, double &destino) {
    declara(nome, true, [=, &destino](const std::string &v) {
        // le_decimal writes `destino` itself, and does so only once the value has passed.
        if (!le_decimal(v, minimo, maximo, destino))
            recusa(nome,
                   "a number from " + numero(minimo) + " to " + numero(maximo) +
                       " (decimals allowed)",
                   v);
    });
}

// Both halves are checked before either coordinate is stored, so a bad Y does not leave a new X
// behind. "16,300" gives x = 16 and y = 300; "16, 300" is refused for its space.
void opcoes::ponto(const std::string &nome, int &x, int &y) {
    declara(nome, true, [nome, &x, &y](const std::string &v) {
        std::string a, b;
        long long px = 0, py = 0;
        if (!divide(v, ',', a, b) || !le_inteiro(a, 0, X - 1, px) || !le_inteiro(b, 0, Y - 1, py))
            recusa(nome,
                   "a cell X,Y with X from 0 to " + std::to_string(X - 1) + " and Y from 0 to " +
                       std::to_string(Y - 1),
                   v);
        x = static_cast<int>(px);
        y = static_cast<int>(py);
    });
}

// Both ends are required and may be equal: "5-5" passes, while "7" and "9-3" are refused.
void opcoes::faixa(const std::string &nome, long long minimo, long long maximo, long long &de,
                   long long &ate) {
    declara(nome, true, [=, &de, &ate](const std::string &v) {
        std::string a, b;
        long long pa = 0, pb = 0;
        // Only non-negative ends: a minus sign would be read as the separator.
        if (minimo < 0 || !divide(v, '-', a, b) || !le_inteiro(a, minimo, maximo, pa) ||
            !le_inteiro(b, minimo, maximo, pb) || pa > pb)
            recusa(nome,
                   "a range A-B of whole numbers from " + std::to_string(minimo) + " to " +
                       std::to_string(maximo) + ", A no more than B",
                   v);
        de = pa;
        ate = pb;
    });
}

// Gives the ends and the step without expanding them: "10-20:5" stores 10, 20 and 5, and "10"
// stores 10, 10 and 1. The step is not compared with the span, so "10-20:50" is accepted.
void opcoes::serie(const std::string &nome, long long minimo, long long maximo, long long &de,
                   long long &ate, long long &passo) {
    declara(nome, true, [=, &de, &ate, &passo](const std::string &v) {
        std::string faixa = v, a, b, s;
        long long pa = 0, pb = 0, ps = 1;
        bool certo = minimo >= 0;
        // The step, when there is one, follows the only colon.
        if (certo && v.find(':') != std::string::npos)
            certo = divide(v, ':', faixa, s) && le_inteiro(s, 1, maximo > 1 ? maximo : 1, ps);
        if (certo && faixa.find('-') == std::string::npos) {
            // One number, and no step: "5:2" is no series.
            certo = s.empty() && le_inteiro(faixa, minimo, maximo, pa);
            pb = pa;
        } else if (certo) {
            // `faixa` is by now the text without its step, so for "10-20:5" it is "10-20" that is
            // split.
            certo = divide(faixa, '-', a, b) && le_inteiro(a, minimo, maximo, pa) &&
                    le_inteiro(b, minimo, maximo, pb) && pa <= pb;
        }
        if (!certo)
            recusa(nome,
                   "N, A-B or A-B:S (A, A + S, ... up to B), whole numbers from " +
                       std::to_string(minimo) + " to " + std::to_string(maximo) +
                       " with A no more than B and S from 1",
                   v);
        de = pa;
        ate = pb;
        passo = ps;
    });
}

namespace {

// A factor above 1 with at most three decimals, in thousandths.
bool le_fator(const std::string &texto, long long &milesimos) {
    // Works in whole thousandths so that the series built from the factor needs no floating point:
    // "1.5" gives 1500, "1.05" gives 1050 and "2" gives 2000.
    const std::size_t ponto = texto.find('.');
    const std::string inteira = texto.substr(0, ponto);
    std::string decimais = ponto == std::string::npos ? "" : texto.substr(ponto + 1);
    if (ponto != std::string::npos && (decimais.empty() || decimais.size() > 3)) return false;
    long long i = 0, d = 0;
    if (!le_inteiro(inteira, 0, 100000, i)) return false;
    // This also catches a second point: "1.2.3" leaves "2.3", which passes the length check above.
    if (!decimais.empty() && decimais.find_first_not_of("0123456789") != std::string::npos)
        return false;
    // Padding on the right gives the decimals their place value: "5" becomes "500", "05" becomes
    // "050".
    decimais.resize(3, '0');
    d = std::strtoll(decimais.c_str(), nullptr, 10);
    milesimos = i * 1000 + d;
    // A factor of 1 or less is refused here, though `milesimos` has been written by then; the
    // caller must look at the result first.
    return milesimos > 1000;
}

} // namespace

void opcoes::contagens(const std::string &nome, long long minimo, long long maximo,
                       std::vector<long long> &destino) {
    declara(nome, true, [=, &destino](const std::string &v) {
        const std::string espera =
            "N, A-B, A-B:S (A, A + S, ... up to B) or A-B:xF (A, A times F, ... up to B), or "
            "several joined by commas, whole numbers from " +
            std::to_string(minimo) + " to " + std::to_string(maximo) +
            " with A no more than B, S from 1 and F above 1 with at most three decimals";
        std::vector<long long> todos;
        std::size_t de = 0;
        while (true) {
            const std::size_t virgula = v.find(',', de);
            const std::string item =
                v.substr(de, virgula == std::string::npos ? std::string::npos : virgula - de);
            std::string faixa = item, s, a, b;
            long long pa = 0, pb = 0, ps = 1, fator = 0;
            bool certo = minimo >= 0;
            if (certo && item.find(':') != std::string::npos) {
                certo = divide(item, ':', faixa, s);
                // The "x" after the colon chooses a factor over a step. `fator` stays 0 for the
                // other forms, and that is how the expansion below tells them apart.
                if (certo && !s.empty() && s[0] == 'x')
                    certo = le_fator(s.substr(1), fator);
                else
                    certo = certo && le_inteiro(s, 1, maximo > 1 ? maximo : 1, ps);
            }
            if (certo && faixa.find('-') == std::string::npos) {
                // A single number takes neither step nor factor: "5:2" and "5:x2" are both
                // refused.
                certo = s.empty() && le_inteiro(faixa, minimo, maximo, pa);
                pb = pa;
            } else if (certo) {
                certo = divide(faixa, '-', a, b) && le_inteiro(a, minimo, maximo, pa) &&
                        le_inteiro(b, minimo, maximo, pb) && pa <= pb;
            }
            if (!certo) recusa(nome, espera, v);
            std::vector<long long> estes;
            if (fator > 0) {
                std::string este = nome;
                este.append(" '").append(item).append("'");
                if (pa < 1)
                    mensagens::uso(este.append(": a geometric series starts from 1 or more (0 "
                                               "times any factor is 0 again); 0 can come before "
                                               "one as an item of its own, as in 0,50-20000:x2"));
                // "50-20000:x2" gives 50, 100, 200 and so on to 12800; the next, 25600, is past B.
                // B itself appears only when the series lands on it.
                for (long long c = pa; c <= pb;) {
                    estes.push_back(c);
                    // Rounds to the nearest whole number, halves up, and goes on from the rounded
                    // count: 5 with x1.5 gives 8 (7.5 rounded), then 12, then 18.
                    const long long seguinte = (c * fator + 500) / 1000;
                    // Without this the loop would not end: 3 with x1.1 is (3300 + 500) / 1000 = 3
                    // again. From 5 the same factor moves on, to 6.
                    if (seguinte <= c) {
                        const std::string n = std::to_string(c);
                        este.append(" repeats the count ").append(n).append(" (").append(n);
                        este.append(" times ").append(s.substr(1)).append(" rounds to it again)");
                        mensagens::uso(este.append(": start higher or take a larger factor"));
                    }
                    c = seguinte;
                }
            } else {
                for (long long c = pa; c <= pb; c += ps)
                    estes.push_back(c);
            }
            // Every item increases within itself and holds at least A, so comparing its first
            // count with the last one so far keeps the whole list strictly increasing. "1-5,5" is
            // refused.
            if (!todos.empty() && estes.front() <= todos.back()) {
                std::string m = nome;
                m.append(" takes its counts in increasing order, each once: ");
                m.append(std::to_string(estes.front())).append(" comes after ");
                m.append(std::to_string(todos.back())).append(" in '").append(v).append("'");
                mensagens::uso(m);
            }
            todos.insert(todos.end(), estes.begin(), estes.end());
            if (virgula == std::string::npos) break;
            de = virgula + 1;
        }
        // Replaces the list rather than adding to it, so when the option is repeated the last one
        // counts.
        destino = todos;
    });
}

// K counts from 1: "1/3" to "3/3" pass, "0/3" and "4/3" do not.
void opcoes::parte(const std::string &nome, long long maximo, long long &k, long long &n) {
    declara(nome, true, [=, &k, &n](const std::string &v) {
        std::string a, b;
        long long pk = 0, pn = 0;
        if (!divide(v, '/', a, b) || !le_inteiro(a, 1, maximo, pk) ||
            !le_inteiro(b, 1, maximo, pn) || pk > pn)
            recusa(nome, "K/N, part K of N, with 1 <= K <= N <= " + std::to_string(maximo), v);
        k = pk;
        n = pn;
    });
}

// The match is exact, case included, and a refusal lists the accepted values in the order given.
void opcoes::escolha(const std::string &nome, const std::vector<std::string> &valores,
                     std::string &destino) {
    declara(nome, true, [nome, valores, &destino](const std::string &v) {
        for (const std::string &c : valores) {
            if (c == v) {
                destino = v;
                return;
            }
        }
        std::string lista;
        for (const std::string &c : valores)
            lista += (lista.empty() ? "" : ", ") + c;
        recusa(nome, "one of " + lista, v);
    });
}

// Adds to `destino`, so a repeated option collects its rules in order. Inside this class the plain
// name `regra` is this method, hence `::regra` for the type.
void opcoes::regra(const std::string &nome, std::vector<::regra> &destino) {
    declara(nome, true, [nome, &destino](const std::string &v) {
        ::regra r;
        std::string erro;
        if (!regra_texto::le(v, r, erro)) mensagens::uso(nome + " '" + v + "': " + erro);
        destino.push_back(r);
    });
}

// The file is read while the command line is, and its rules join those already collected. A file
// that cannot be opened or read ends with status 1, a bad rule or a file without rules with status
// 2.
void opcoes::regras(const std::string &nome, std::vector<::regra> &destino) {
    declara(nome, true, [nome, &destino](const std::string &v) {
        if (v.empty()) mensagens::uso(nome + " needs a file of rules");
        std::ifstream arquivo(v);
        if (!arquivo) mensagens::falha(v + ": " + std::strerror(errno));
        std::string linha;
        // `destino` may already hold rules from earlier options, so an empty file shows as no
        // growth, not as an empty vector.
        const std::size_t antes = destino.size();
        // Blank and comment lines are counted too, so the number in a message is the line's place
        // in the file.
        for (long n = 1; std::getline(arquivo, linha); n++) {
            linha = linha.substr(0, linha.find('#'));
            // The carriage return is among the blanks so that files with CRLF line ends read the
            // same.
            const char *const brancos = " \t\r";
            const std::size_t de = linha.find_first_not_of(brancos);
            if (de == std::string::npos) continue;
            linha = linha.substr(de, linha.find_last_not_of(brancos) - de + 1);
            ::regra r;
            std::string erro;
            if (!regra_texto::le(linha, r, erro)) {
                std::string motivo = nome;
                motivo.append(" ").append(v).append(" line ").append(std::to_string(n));
                motivo.append(" '").append(linha).append("': ").append(erro);
                mensagens::uso(motivo);
            }
            destino.push_back(r);
        }
        // getline stops the loop at the end of the file and on a read error alike; bad() tells the
        // error apart, before a cut-off file could pass for a whole one.
        if (arquivo.bad()) mensagens::falha(v + ": " + std::strerror(errno));
        if (destino.size() == antes) mensagens::uso(nome + " " + v + " holds no rule");
    });
}

// The flag can be turned on but not off, and repeating it changes nothing.
void opcoes::chave(const std::string &nome, bool &destino) {
    declara(nome, false, [&destino](const std::string &) { destino = true; });
}

void opcoes::le(int argc, const char *const argv[]) const {
    // Left to right, so the first thing wrong on the line is the one reported.
    for (int i = 1; i < argc; i++) {
        const std::string argumento = argv[i];
        std::string nome = argumento, valor;
        bool tem_valor = false;
        const std::size_t igual = argumento.find('=');
        // Splits at the first "=", so the value may hold more of them: "--out=a=b" gives "a=b".
        // `tem_valor` is kept apart from `valor` so that "--out=" counts as an empty value and
        // does not take the next argument.
        if (argumento.rfind("--", 0) == 0 && igual != std::string::npos) {
            nome = argumento.substr(0, igual);
            valor = argumento.substr(igual + 1);
            tem_valor = true;
        }
        // Comes before the lookup, so --help and --version need no declaration, but after the
        // options to their left have been checked: "--fps 0 --help" reports --fps.
        if (argumento == "--help") mensagens::termina(uso_);
        if (argumento == "--version")
            mensagens::termina(mensagens::programa() + " " QUELVANOS_VERSION "\n");
        if (argumento.empty() || argumento[0] != '-')
            mensagens::uso("unexpected argument '" + argumento + "': " + dica_);
        const opcao *o = nullptr;
        for (const opcao &c : opcoes_)
            if (c.nome == nome) o = &c;
        if (o == nullptr) mensagens::uso("unknown option '" + argumento + "'");
        if (!o->com_valor && tem_valor) mensagens::uso(nome + " takes no value");
        if (o->com_valor && !tem_valor) {
            if (i + 1 >= argc) mensagens::uso(nome + " needs a value");
            // The next argument is taken whatever it looks like, even with a leading dash, which
            // lets negative numbers through. Advancing `i` keeps it from being read again as an
            // option.
            valor = argv[++i];
        }
        // Checks and stores at once, or throws; options to the left of a refused one have already
        // written their destinations.
        o->guarda(valor);
    }
}

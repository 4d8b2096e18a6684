// The rules of a sweep compared: the sums each world's rows leave, the walks paired with the
// baseline's, the bootstrap over worlds, and the figures as text, an HTML table and a chart.
#include "comparacao.h"

#include "empacota.h"
#include "grafico_manchas.h"
#include "mapa.h"
#include "regra_texto.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <stdexcept>

// Gathers how walks end, row by row, and from that works out how each rule of a sweep fares
// against rule 0, the baseline. Rows go first to recebe, which adds them to sums per world and
// rule, to histograms of steps and to paired counts, keeping whole endings for the current world
// alone. Once the rows are in, resume turns those tallies into a resultado without changing them,
// and the text, table and chart are drawn from that resultado alone. The map of differences takes
// another path: it reads the kept endings themselves, so it suits just a sweep of one world and
// two rules. Rows must come with a world's baseline before its other rules, or the pairing
// compares the wrong walks.
extern const char diferencas_modelo_do_script[];

namespace {

// The buffer holds 63 characters and the terminator; snprintf cuts anything longer, so a format
// used here must give short figures.
std::string num(double v, const char *formato) {
    char b[64];
    std::snprintf(b, sizeof b, formato, v);
    return b;
}

// A change, its sign always written.
std::string com_sinal(double v, const char *formato) {
    // The sign is judged on the rounded text, not on the value: -0.04 at one decimal prints
    // "-0.0", which holds nothing but signs, zeros and points, and comes back as "0.0" with no
    // sign.
    std::string s = num(v, formato);
    // "-0.0" and "+0.0" say the same: no change to that precision.
    if (s.find_first_not_of("-0.") == std::string::npos) return num(0.0, formato);
    return s[0] == '-' ? s : "+" + s;
}

std::string passos(double v) {
    // Medians are whole or halves.
    return std::floor(v) == v ? num(v, "%.0f") : num(v, "%.1f");
}

std::string p_valor(double p) {
    // Below what a double holds, the tail's terms are all lost.
    if (p < 1e-300) return "< 1e-300";
    // From 0.0001 up, four decimals still show a digit other than zero; below it they could round
    // to 0.0000, so 0.00005 is written 5.0e-05.
    if (p < 0.0001) return num(p, "%.1e");
    return num(p, "%.4f");
}

// Escapes text for HTML and SVG, both between tags and inside attributes in double quotes. Single
// quotes pass unchanged, so an attribute in single quotes must not take its result.
std::string escapa(const std::string &t) {
    std::string s;
    // One pass over the source characters, so the ampersands of the entities written are not
    // escaped again.
    for (const char c : t) {
        if (c == '&') {
            s += "&amp;";
        } else if (c == '<') {
            s += "&lt;";
        } else if (c == '>') {
            s += "&gt;";
        } else if (c == '"') {
            s += "&quot;";
        } else {
            s += c;
        }
    }
    return s;
}

// The k-th smallest (from 1) of a histogram.
long k_esimo(const std::map<long, std::uint64_t> &h, std::uint64_t k) {
    // The map runs in ascending order of value, so k drops by each count until it falls within
    // one. With 10 seen twice and 12 three times, k = 4 passes the two 10s, becomes 2 and gives
    // 12.
    for (const auto &[v, n] : h) {
        if (k <= n) return v;
        k -= n;
    }
    // A k past the total gives the largest value, and an empty histogram gives 0.
    return h.empty() ? 0 : h.rbegin()->first;
}

// The 95 % interval of a sorted sample of the bootstrap: its 2.5th and 97.5th percentiles.
void percentis(std::vector<double> &v, comparacao::intervalo &i) {
    // Sorts the caller's sample in place, since the percentiles are read from sorted data. The
    // interval's valor is left alone: the estimate stays the one from the real data, not from the
    // resamples.
    std::sort(v.begin(), v.end());
    i.baixo = grafico_manchas::quantil(v, 0.025);
    i.alto = grafico_manchas::quantil(v, 0.975);
}

// How many times each of n units a resample draws.
void reamostra(std::mt19937_64 &g, std::size_t n, std::vector<std::uint32_t> &vezes) {
    // Draws n units with replacement, so the counts add up to n: for n = 3, a result might be 2,
    // 0, 1. Taking the generator's output modulo n, rather than through
    // std::uniform_int_distribution, gives the same draws with every standard library. n must not
    // be 0.
    vezes.assign(n, 0);
    for (std::size_t i = 0; i < n; i++)
        vezes[static_cast<std::size_t>(g() % n)]++;
}

} // namespace

// The sums are indexed by world, then rule; the step histograms and the pairs by rule alone,
// pooled over worlds. base_ has room for one world's baseline endings, one a point.
comparacao::comparacao(const varredura::plano &p)
    : p_(p), pontos_(p.pontos()), regras_(p.regras()),
      somas_(static_cast<std::size_t>(p.mundos()), std::vector<soma>(p.regras())),
      chegadas_(p.regras()), pares_(p.regras()), base_(static_cast<std::size_t>(p.pontos())) {
    // outra_ gets a size just when the map can be drawn; recebe takes its being empty as the sign
    // not to keep the second rule's endings.
    if (com_mapa_de_diferencas()) outra_.resize(static_cast<std::size_t>(p.pontos()));
}

// The map has one colour a point, so it needs one world, exactly two rules to set against each
// other, and a sweep that varies something over the points.
bool comparacao::com_mapa_de_diferencas() const {
    return p_.mundos() == 1 && p_.regras() == 2 && p_.o_que != varredura::varia::nenhum;
}

// The row's number alone says where it belongs: points run fastest, then rules, then worlds. With
// 100 points and 3 rules, row 750 is pass 7, so world 2, rule 1, point 50.
void comparacao::recebe(std::uint64_t linha, const caminhada::desfecho &d) {
    const std::uint64_t vez = linha / pontos_;
    const auto mundo = static_cast<std::size_t>(vez / regras_);
    const auto j = static_cast<std::size_t>(vez % regras_);
    const auto k = static_cast<std::size_t>(linha % pontos_);
    // Rows past the plan's last world are dropped before anything is indexed with them.
    if (mundo >= somas_.size()) return;
    soma &s = somas_[mundo][j];
    const bool chegou = d.como == caminhada::fim::chegou;
    if (chegou) {
        s.chegaram++;
        // Steps are kept as a histogram of arrivals only, so medians and order statistics can be
        // read later without storing each walk.
        chegadas_[j][d.passos]++;
    } else if (d.como == caminhada::fim::parou) {
        s.pararam++;
    } else if (d.como == caminhada::fim::ciclo) {
        // An ending of any other kind adds to none of the three counts, yet still counts in the
        // walks that the shares are divided by, so the shares can add up to less than 1.
        s.ciclaram++;
    }
    // A negative vegetation counts as zero, here and for the baseline's walk below, so that the
    // two sides of a pair are treated alike.
    const long long v = std::max(0LL, d.vegetacao);
    s.passos += d.passos;
    s.vegetacao += v;
    const auto dv = static_cast<double>(v), dp = static_cast<double>(d.passos);
    // Squares and cross products, which resume needs for the variance of the vegetation per step.
    // They are summed as doubles, whose range large squares cannot overflow as they could an
    // integer's.
    s.vv += dv * dv;
    s.vp += dv * dp;
    s.pp += dp * dp;
    if (j == 0) {
        // Overwrites the previous world's ending at this point. The baseline is not paired with
        // itself, so pares_[0] stays at its initial state.
        base_[k] = d;
        return;
    }
    if (!outra_.empty()) outra_[k] = d;
    // Paired with the same walk by the baseline, which came first in this world.
    const caminhada::desfecho &b = base_[k];
    const bool base_chegou = b.como == caminhada::fim::chegou;
    pares &q = pares_[j];
    // The discordant pairs, where just one of the two rules arrives, are what the McNemar test
    // works on. Pairs where neither arrives are not counted.
    if (base_chegou && !chegou) q.so_a_base++;
    if (chegou && !base_chegou) q.so_esta++;
    // Steps and vegetation are compared just over walks both rules finish; otherwise a rule that
    // arrives on the harder walks too would look slower for it.
    if (chegou && base_chegou) {
        q.ambas++;
        q.passos_base[b.passos]++;
        q.passos_esta[d.passos]++;
        q.vegetacao_base += std::max(0LL, b.vegetacao);
        q.passos_b += b.passos;
        q.vegetacao_esta += v;
        q.passos_e += d.passos;
    }
}

// The exact two-sided test: if the rules were equal, each discordant pair would fall either way
// with chance 1/2. For b = 1 and c = 3 the tail is (1 + 4) / 16 = 0.3125, and p is 0.625.
double comparacao::mcnemar(std::uint64_t b, std::uint64_t c) {
    const std::uint64_t n = b + c;
    // With no discordant pair there is no evidence of a difference, hence p = 1.
    if (n == 0) return 1;
    const std::uint64_t menor = std::min(b, c);
    // Twice the lower tail of the binomial (n, 1/2), its terms in logarithms so that no
    // coefficient overflows.
    const double ln_n =
        std::lgamma(static_cast<double>(n) + 1) - static_cast<double>(n) * std::log(2.0);
    double cauda = 0;
    for (std::uint64_t i = 0; i <= menor; i++)
        cauda += std::exp(ln_n - std::lgamma(static_cast<double>(i) + 1) -
                          std::lgamma(static_cast<double>(n - i) + 1));
    // Both tails share the middle term when b equals c, so doubling can pass 1: for b = c = 1 the
    // tail is 0.75, doubled 1.5, and p is held at 1.
    return std::min(1.0, 2 * cauda);
}

// Wilson's score interval for k successes in n, which keeps a width even at shares of 0 and 1: 0
// of 10 gives 0 to about 0.278. With n = 0 it returns a default interval, as there is no share to
// divide out.
comparacao::intervalo comparacao::wilson(std::uint64_t k, std::uint64_t n) {
    intervalo i;
    if (n == 0) return i;
    const double z = 1.959963984540054;
    const double nn = static_cast<double>(n);
    const double f = static_cast<double>(k) / nn;
    const double centro = (f + z * z / (2 * nn)) / (1 + z * z / nn);
    const double meia = z / (1 + z * z / nn) * std::sqrt(f * (1 - f) / nn + z * z / (4 * nn * nn));
    i.valor = f;
    // The bounds are held to 0 and 1, since rounding can carry them just past where the share is
    // itself 0 or 1.
    i.baixo = std::max(0.0, centro - meia);
    i.alto = std::min(1.0, centro + meia);
    return i;
}

std::string comparacao::por_cento(double v) {
    return num(v * 100.0, "%.1f") + " %";
}

// Works in stages whose order matters: intervals walk by walk are filled in first for each rule
// and each change, and the bootstrap then overwrites the bounds of some of them when there are two
// worlds or more. The medians' intervals and McNemar's p stay as computed from the pooled walks.
comparacao::resultado comparacao::resume() const {
    resultado r;
    const std::size_t mundos = somas_.size();
    r.mundos = mundos;
    r.por_mundos = mundos >= 2;
    const double z = 1.959963984540054;
    // Each rule's sums over the worlds.
    std::vector<soma> total(regras_);
    for (const std::vector<soma> &m : somas_)
        for (std::size_t j = 0; j < regras_; j++) {
            total[j].chegaram += m[j].chegaram;
            total[j].pararam += m[j].pararam;
            total[j].ciclaram += m[j].ciclaram;
            total[j].passos += m[j].passos;
            total[j].vegetacao += m[j].vegetacao;
            total[j].vv += m[j].vv;
            total[j].vp += m[j].vp;
            total[j].pp += m[j].pp;
        }
    // Every rule walks every point of every world, so one n serves as the denominator for all the
    // shares. The sums are taken as complete; rows not yet received would count as walks that
    // ended in none of the three ways.
    const std::uint64_t n = pontos_ * mundos;
    const double nn = static_cast<double>(n);
    for (std::size_t j = 0; j < regras_; j++) {
        da_regra d;
        const soma &t = total[j];
        d.nome = regra_texto::nome(p_.regra_numero(j));
        d.caminhadas = n;
        d.chegaram = t.chegaram;
        d.pararam = t.pararam;
        d.ciclaram = t.ciclaram;
        d.chegada = wilson(t.chegaram, n);
        d.parada = wilson(t.pararam, n);
        d.ciclo = wilson(t.ciclaram, n);
        const std::uint64_t a = t.chegaram;
        d.com_mediana = a > 0;
        if (d.com_mediana) {
            // The order statistics either side of the middle that hold the median at 95 %.
            const double meio = static_cast<double>(a) / 2,
                         raio = z * std::sqrt(static_cast<double>(a)) / 2;
            // Ranks count from 1 and are held within the arrivals. For 100 arrivals the middle is
            // 50 and the half-width 9.8, giving ranks 40 and 61; for a single arrival both ranks
            // come to 1.
            const auto baixo = static_cast<std::uint64_t>(std::max(1.0, std::floor(meio - raio)));
            const auto alto = static_cast<std::uint64_t>(
                std::min(static_cast<double>(a), std::ceil(meio + raio + 1)));
            d.mediana.valor = grafico_manchas::mediana(chegadas_[j]);
            d.mediana.baixo = static_cast<double>(k_esimo(chegadas_[j], baixo));
            d.mediana.alto = static_cast<double>(k_esimo(chegadas_[j], alto));
        }
        // Without a single step there is nothing to divide by, and the rule is marked as having no
        // figure.
        d.com_vegetacao = t.passos > 0;
        if (d.com_vegetacao) {
            // A ratio of totals, not a mean of each walk's ratio, so long walks weigh more and
            // walks of no steps do no harm.
            const double razao = static_cast<double>(t.vegetacao) / static_cast<double>(t.passos);
            d.vegetacao.valor = razao;
            // Walk by walk, by the delta method for a ratio of sums.
            const double medio = static_cast<double>(t.passos) / nn;
            // Expands the sum of (v - razao * p) squared from the stored sums, so that no walk has
            // to be read again. Rounding can leave it slightly negative, which the max below keeps
            // out of the square root.
            const double resto = t.vv - 2 * razao * t.vp + razao * razao * t.pp;
            // A single walk has no spread to measure, and n - 1 would be 0; the interval then
            // shrinks to the value itself.
            const double var = n > 1 ? std::max(0.0, resto) / (nn * (nn - 1) * medio * medio) : 0;
            d.vegetacao.baixo = razao - z * std::sqrt(var);
            d.vegetacao.alto = razao + z * std::sqrt(var);
        }
        r.regras.push_back(d);
    }
    // Starts at rule 1, so the entry for rule j sits at contra[j - 1]; the writers of text and
    // table index it the same way.
    for (std::size_t j = 1; j < regras_; j++) {
        contra_a_base c;
        const pares &q = pares_[j];
        c.so_a_base = q.so_a_base;
        c.so_esta = q.so_esta;
        c.p = mcnemar(q.so_a_base, q.so_esta);
        c.ambas = q.ambas;
        c.chegada.valor = r.regras[j].chegada.valor - r.regras[0].chegada.valor;
        // Walk by walk: the paired difference's normal interval.
        const double b = static_cast<double>(q.so_a_base), e = static_cast<double>(q.so_esta);
        // Only discordant pairs widen it. With 10 walks by the baseline alone, 30 by this rule
        // alone and 1000 in all, the change is 0.02 and the half-width about 0.0123.
        const double meia =
            n > 0 ? z * std::sqrt(std::max(0.0, b + e - (e - b) * (e - b) / nn)) / nn : 0;
        c.chegada.baixo = c.chegada.valor - meia;
        c.chegada.alto = c.chegada.valor + meia;
        // The difference of the two medians, not the median of each walk's difference. With no
        // walk finished by both, mediana keeps its initial value, and the writers check ambas
        // before showing it.
        if (q.ambas > 0)
            c.mediana =
                grafico_manchas::mediana(q.passos_esta) - grafico_manchas::mediana(q.passos_base);
        // Both sums cover the same walks, those both rules finish, and each side needs steps to
        // divide by.
        c.com_vegetacao = q.passos_b > 0 && q.passos_e > 0;
        if (c.com_vegetacao)
            c.vegetacao = static_cast<double>(q.vegetacao_esta) / static_cast<double>(q.passos_e) -
                          static_cast<double>(q.vegetacao_base) / static_cast<double>(q.passos_b);
        r.contra.push_back(c);
    }
    // Over several worlds, the intervals resample worlds: the walks of one world are not
    // independent of each other. One set of resamples serves every rule, so the changes are
    // paired too.
    if (r.por_mundos) {
        // A fixed seed makes the intervals repeat exactly from one call to the next over the same
        // sums.
        std::mt19937_64 g(kSemente);
        std::vector<std::uint32_t> vezes;
        std::vector<std::vector<double>> chegada(regras_), parada(regras_), ciclo(regras_),
            vegetacao(regras_), troca(regras_);
        for (int b = 0; b < kReamostras; b++) {
            reamostra(g, mundos, vezes);
            // Adds up to worlds times points in each resample, since the draws total the number of
            // worlds.
            double caminhadas = 0;
            std::vector<double> a(regras_, 0), s(regras_, 0), c(regras_, 0), v(regras_, 0),
                ps(regras_, 0);
            for (std::size_t w = 0; w < mundos; w++) {
                if (vezes[w] == 0) continue;
                // A world drawn m times counts m times over, with all its walks together; that
                // keeps their dependence within the resample.
                const double m = vezes[w];
                caminhadas += m * static_cast<double>(pontos_);
                for (std::size_t j = 0; j < regras_; j++) {
                    const soma &o = somas_[w][j];
                    a[j] += m * static_cast<double>(o.chegaram);
                    s[j] += m * static_cast<double>(o.pararam);
                    c[j] += m * static_cast<double>(o.ciclaram);
                    v[j] += m * static_cast<double>(o.vegetacao);
                    ps[j] += m * static_cast<double>(o.passos);
                }
            }
            for (std::size_t j = 0; j < regras_; j++) {
                chegada[j].push_back(a[j] / caminhadas);
                parada[j].push_back(s[j] / caminhadas);
                ciclo[j].push_back(c[j] / caminhadas);
                // A resample without steps gives no ratio and is left out, so this sample can be
                // shorter than the others, or empty.
                if (ps[j] > 0) vegetacao[j].push_back(v[j] / ps[j]);
                // Both rules' arrivals come from the same drawn worlds, so a world that is hard
                // for both cancels out of the change. Entry 0 is all zeros and is not read.
                troca[j].push_back((a[j] - a[0]) / caminhadas);
            }
        }
        for (std::size_t j = 0; j < regras_; j++) {
            percentis(chegada[j], r.regras[j].chegada);
            percentis(parada[j], r.regras[j].parada);
            percentis(ciclo[j], r.regras[j].ciclo);
            // The bounds are replaced just where a ratio exists and at least one resample gave
            // one.
            if (!vegetacao[j].empty() && r.regras[j].com_vegetacao)
                percentis(vegetacao[j], r.regras[j].vegetacao);
            if (j > 0) percentis(troca[j], r.contra[j - 1].chegada);
        }
    }
    // Each patch count's share arrived, its interval over that count's seeds (the generator
    // seeded kSemente + 1 + the count's index), or walk by walk for a count of one seed.
    if (p_.contagens() > 1) {
        const auto sementes = static_cast<std::size_t>(p_.sementes());
        for (std::size_t ci = 0; ci < static_cast<std::size_t>(p_.contagens()); ci++) {
            na_contagem nc;
            nc.manchas = p_.contagem(ci);
            // Worlds are grouped by patch count, with the seeds of a count side by side: with 2
            // seeds, count 3 owns worlds 6 and 7.
            const std::size_t de = ci * sementes;
            for (std::size_t j = 0; j < regras_; j++) {
                std::uint64_t a = 0;
                for (std::size_t w = de; w < de + sementes; w++)
                    a += somas_[w][j].chegaram;
                // Gives the share itself, which stays, and bounds that serve when the count has
                // one seed.
                nc.chegada.push_back(wilson(a, pontos_ * sementes));
            }
            if (sementes >= 2) {
                // Its own generator for each count, so a count's interval does not hang on how
                // many draws the counts before it took.
                std::mt19937_64 g(kSemente + 1 + ci);
                std::vector<std::uint32_t> vezes;
                std::vector<std::vector<double>> amostras(regras_);
                for (int b = 0; b < kReamostras; b++) {
                    // One set of draws serves all the rules within the count, as in the bootstrap
                    // over worlds.
                    reamostra(g, sementes, vezes);
                    for (std::size_t j = 0; j < regras_; j++) {
                        double a = 0;
                        for (std::size_t w = 0; w < sementes; w++)
                            a += vezes[w] * static_cast<double>(somas_[de + w][j].chegaram);
                        // The denominator is constant because the draws always add up to the
                        // number of seeds.
                        amostras[j].push_back(
                            a / (static_cast<double>(sementes) * static_cast<double>(pontos_)));
                    }
                }
                for (std::size_t j = 0; j < regras_; j++)
                    percentis(amostras[j], nc.chegada[j]);
            }
            r.contagens.push_back(nc);
        }
    }
    return r;
}

// One line a rule, and after each rule but the first a second line with its change. Each line
// starts with prefixo and ends in a newline. It counts on contra holding one entry fewer than
// regras, as resume leaves it.
std::string comparacao::texto(const resultado &r, const std::string &prefixo) {
    // With cento the bounds are shares, printed as percentages without the sign; without it they
    // are plain ratios to three decimals.
    auto faixa = [](const intervalo &i, bool cento) {
        return cento ? num(i.baixo * 100, "%.1f") + " to " + num(i.alto * 100, "%.1f")
                     : num(i.baixo, "%.3f") + " to " + num(i.alto, "%.3f");
    };
    std::string s;
    for (std::size_t j = 0; j < r.regras.size(); j++) {
        const da_regra &d = r.regras[j];
        s += prefixo + "rule " + d.nome + (j == 0 ? " (baseline)" : "") + ": " +
             std::to_string(d.caminhadas) + " walks: arrived " + por_cento(d.chegada.valor) + " (" +
             faixa(d.chegada, true) + "), stopped " + por_cento(d.parada.valor) + " (" +
             faixa(d.parada, true) + "), cycles " + por_cento(d.ciclo.valor) + " (" +
             faixa(d.ciclo, true) + ")";
        s += d.com_mediana ? "; median steps " + passos(d.mediana.valor) + " (" +
                                 passos(d.mediana.baixo) + " to " + passos(d.mediana.alto) + ")"
                           : "; no arrivals";
        if (d.com_vegetacao)
            s += "; vegetation per step " + num(d.vegetacao.valor, "%.3f") + " (" +
                 faixa(d.vegetacao, false) + ")";
        s += "\n";
        if (j == 0) continue;
        const contra_a_base &c = r.contra[j - 1];
        s += prefixo + "rule " + d.nome + " against " + r.regras[0].nome + ": arrived " +
             com_sinal(c.chegada.valor * 100, "%.1f") + " points (" +
             com_sinal(c.chegada.baixo * 100, "%.1f") + " to " +
             com_sinal(c.chegada.alto * 100, "%.1f") + "); " + std::to_string(c.so_esta) +
             " walks arrive by it alone, " + std::to_string(c.so_a_base) +
             " by the baseline alone, McNemar p " + p_valor(c.p);
        // These figures exist just when some walk was finished by both rules; otherwise the
        // sentence ends at the p-value.
        if (c.ambas > 0) {
            s += "; over the " + std::to_string(c.ambas) + " both bring there: median steps " +
                 com_sinal(c.mediana, "%.1f");
            if (c.com_vegetacao) s += ", vegetation per step " + com_sinal(c.vegetacao, "%.3f");
        }
        s += "\n";
    }
    return s;
}

// Returns a table alone, not a page. The seven columns on the rule itself and the five on its
// change must stay in step with the header cells.
std::string comparacao::html(const resultado &r) {
    auto faixa = [](const intervalo &i, bool cento) {
        return cento ? num(i.baixo * 100, "%.1f") + "–" + num(i.alto * 100, "%.1f")
                     : num(i.baixo, "%.3f") + "–" + num(i.alto, "%.3f");
    };
    std::string s =
        "<table id=\"compare\"><caption>Each rule over the same walks, the first the "
        "baseline (95 % intervals " +
        std::string(r.por_mundos ? "from a bootstrap over the worlds" : "walk by walk") +
        ")</caption><thead><tr><th>rule</th><th>walks</th><th>arrived %</th>"
        "<th>stopped %</th><th>cycles %</th><th>median steps</th>"
        "<th>vegetation per step</th><th>arrived, change (points)</th>"
        "<th>arrive by it alone / by the baseline alone</th><th>McNemar p</th>"
        "<th>median steps, change where both arrive</th>"
        "<th>vegetation per step, change where both arrive</th></tr></thead><tbody>";
    for (std::size_t j = 0; j < r.regras.size(); j++) {
        const da_regra &d = r.regras[j];
        // An empty second argument drops the small print in brackets, leaving the bare value.
        auto celula = [](const std::string &v, const std::string &f) {
            return "<td>" + v + (f.empty() ? "" : " <small>(" + f + ")</small>") + "</td>";
        };
        s += "<tr><th>" + escapa(d.nome) + "</th><td>" + std::to_string(d.caminhadas) + "</td>";
        s += celula(num(d.chegada.valor * 100, "%.1f"), faixa(d.chegada, true));
        s += celula(num(d.parada.valor * 100, "%.1f"), faixa(d.parada, true));
        s += celula(num(d.ciclo.valor * 100, "%.1f"), faixa(d.ciclo, true));
        s += d.com_mediana ? celula(passos(d.mediana.valor),
                                    passos(d.mediana.baixo) + "–" + passos(d.mediana.alto))
                           : "<td>none</td>";
        s += d.com_vegetacao ? celula(num(d.vegetacao.valor, "%.3f"), faixa(d.vegetacao, false))
                             : "<td>none</td>";
        if (j == 0) {
            // Spans the five columns of changes, which have no meaning for the rule the others are
            // set against; a column added there must raise the span too.
            s += "<td colspan=\"5\">baseline</td></tr>";
            continue;
        }
        const contra_a_base &c = r.contra[j - 1];
        s += celula(com_sinal(c.chegada.valor * 100, "%.1f"),
                    com_sinal(c.chegada.baixo * 100, "%.1f") + " to " +
                        com_sinal(c.chegada.alto * 100, "%.1f"));
        s += "<td>" + std::to_string(c.so_esta) + " / " + std::to_string(c.so_a_base) + "</td>";
        s += "<td>" + p_valor(c.p) + "</td>";
        s += c.ambas > 0 ? "<td>" + com_sinal(c.mediana, "%.1f") + "</td>" : "<td>none</td>";
        s += c.com_vegetacao ? "<td>" + com_sinal(c.vegetacao, "%.3f") + "</td>" : "<td>none</td>";
        s += "</tr>";
    }
    return s + "</tbody></table>";
}

namespace {

// Okabe and Ito's colours, told apart by colour-blind readers; each rule has a dash and a marker
// of its own too, and its name at its line's end, so the chart reads in grey as well.
const char *const kCores[] = {"#000000", "#0072B2", "#D55E00", "#009E73",
                              "#CC79A7", "#E69F00", "#56B4E9", "#999999"};
// The first entry is empty for a solid line; the chart then writes no dash attribute at all.
const char *const kTracos[] = {"", "8 4", "3 3", "10 3 3 3", "1 3", "6 2 1 2", "12 4", "4 1"};
// The ends as the map has them: arrivals teal, stopped maroon, cycles violet.
const char *const kFins[] = {"#21918c", "#800000", "#c000ff"};

std::string xy(double v) {
    return num(v, "%.2f");
}

// Four shapes in turn, while colours and dashes run in eights: rules 1 and 5 share the square but
// not the colour or the dash. The fourth shape is hollow, a white fill with a coloured outline.
std::string marca(std::size_t j, double x, double y, const std::string &cor) {
    const std::string c = " fill=\"" + cor + "\" stroke=\"" + cor + "\"";
    switch (j % 4) {
    case 0:
        return "<circle cx=\"" + xy(x) + "\" cy=\"" + xy(y) + "\" r=\"3.5\"" + c + "/>";
    case 1:
        return "<rect x=\"" + xy(x - 3.5) + "\" y=\"" + xy(y - 3.5) +
               "\" width=\"7\" height=\"7\"" + c + "/>";
    case 2:
        return "<path d=\"M" + xy(x) + " " + xy(y - 4.5) + "L" + xy(x + 4) + " " + xy(y + 3) + "L" +
               xy(x - 4) + " " + xy(y + 3) + "Z\"" + c + "/>";
    default:
        return "<path d=\"M" + xy(x) + " " + xy(y - 4.5) + "L" + xy(x + 4.5) + " " + xy(y) + "L" +
               xy(x) + " " + xy(y + 4.5) + "L" + xy(x - 4.5) + " " + xy(y) + "Z\" fill=\"white\"" +
               " stroke=\"" + cor + "\" stroke-width=\"1.5\"/>";
    }
}

} // namespace

// Upper panel: a stacked bar a rule, 30 units high each. Lower panel, just for several patch
// counts: the share arrived against the count. With 3 rules the bars end at 160, the lower panel
// spans 240 to 540, and the drawing is 600 high, or 220 without it.
std::string comparacao::svg(const resultado &r) {
    const double largura = 800, esquerda = 250, direita = 740;
    const std::size_t n = r.regras.size();
    const double linha = 30, topo1 = 70;
    const double base1 = topo1 + linha * static_cast<double>(n);
    // The lower axis divides by the distance between the first and last counts, so it needs at
    // least two, and those two must differ.
    const bool contagens = r.contagens.size() > 1;
    const double topo2 = base1 + 80, base2 = topo2 + 300;
    const double altura = (contagens ? base2 + 60 : base1 + 60);
    // Maps a share to the bars' axis: 0 falls at 250, 0.5 at 495 and 1 at 740. The room on the
    // left is for the rules' names.
    auto px = [&](double f) { return esquerda + f * (direita - esquerda); };
    std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + xy(largura) +
                    "\" height=\"" + xy(altura) + "\" viewBox=\"0 0 " + xy(largura) + " " +
                    xy(altura) +
                    "\" font-family=\"sans-serif\" font-size=\"12\" role=\"img\" "
                    "aria-labelledby=\"title\">";
    s += "<title id=\"title\">How each rule's walks end over the same walks (" +
         std::to_string(r.mundos) + (r.mundos == 1 ? " world" : " worlds") +
         "), the first rule the " + "baseline</title>";
    s += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>";
    s += "<text x=\"20\" y=\"28\" font-size=\"16\" font-weight=\"bold\">Each rule over the same "
         "walks: how they end</text>";
    s += "<text x=\"20\" y=\"48\">Shares arrived (teal), stopped (maroon), cycles (violet); the "
         "whisker: the share arrived's 95 % interval" +
         std::string(r.por_mundos ? ", worlds resampled" : "") + ".</text>";
    for (std::size_t j = 0; j < n; j++) {
        const da_regra &d = r.regras[j];
        const double y = topo1 + linha * static_cast<double>(j);
        // The data attributes carry 17 significant digits, enough to read back the exact double,
        // while the visible text is rounded.
        std::string g = "<g class=\"rule\" data-rule=\"" + escapa(d.nome) + "\" data-arrived=\"" +
                        num(d.chegada.valor, "%.17g") + "\" data-arrived-ci-low=\"" +
                        num(d.chegada.baixo, "%.17g") + "\" data-arrived-ci-high=\"" +
                        num(d.chegada.alto, "%.17g") + "\" data-stopped=\"" +
                        num(d.parada.valor, "%.17g") + "\" data-cycles=\"" +
                        num(d.ciclo.valor, "%.17g") + "\">";
        g += "<title>rule " + escapa(d.nome) + ": arrived " + por_cento(d.chegada.valor) +
             ", stopped " + por_cento(d.parada.valor) + ", cycles " + por_cento(d.ciclo.valor) +
             "</title>";
        g += "<text x=\"" + xy(esquerda - 10) + "\" y=\"" + xy(y + 18) +
             "\" text-anchor=\"end\" font-family=\"monospace\">" + escapa(d.nome) +
             (j == 0 ? " (baseline)" : "") + "</text>";
        double de = 0;
        const double partes[] = {d.chegada.valor, d.parada.valor, d.ciclo.valor};
        // Each piece starts where the last one ended. The width is a difference of two positions,
        // so the left margin cancels out. Walks that ended in none of the three ways leave the bar
        // short of the right edge.
        for (int k = 0; k < 3; k++) {
            g += "<rect x=\"" + xy(px(de)) + "\" y=\"" + xy(y + 5) + "\" width=\"" +
                 xy(px(de + partes[k]) - px(de)) + "\" height=\"20\" fill=\"" + kFins[k] +
                 "\" stroke=\"white\" stroke-width=\"0.5\"/>";
            de += partes[k];
        }
        g += "<text x=\"" + xy(px(0) + 4) + "\" y=\"" + xy(y + 19) + "\" fill=\"white\">" +
             por_cento(d.chegada.valor) + "</text>";
        // The middle of the bar, which runs from y + 5 to y + 25; the whisker is drawn after the
        // pieces so that it lies on top of them.
        const double yb = y + 15;
        g += "<path d=\"M" + xy(px(d.chegada.baixo)) + " " + xy(yb) + "H" + xy(px(d.chegada.alto)) +
             "M" + xy(px(d.chegada.baixo)) + " " + xy(yb - 6) + "V" + xy(yb + 6) + "M" +
             xy(px(d.chegada.alto)) + " " + xy(yb - 6) + "V" + xy(yb + 6) +
             "\" stroke=\"black\" stroke-width=\"1.5\" fill=\"none\"/>";
        s += g + "</g>";
    }
    for (int t = 0; t <= 4; t++) {
        const double x = px(t / 4.0);
        s += "<text x=\"" + xy(x) + "\" y=\"" + xy(base1 + 18) + "\" text-anchor=\"middle\">" +
             std::to_string(t * 25) + " %</text>";
    }
    if (contagens) {
        const int m0 = r.contagens.front().manchas, m1 = r.contagens.back().manchas;
        // Spreads the counts by value, not by rank, from 100 at the first to 640 at the last; the
        // space to the right of that holds the rules' names.
        auto cx = [&](int m) {
            return esquerda - 150 +
                   (m - m0) / static_cast<double>(m1 - m0) * (direita - esquerda + 50);
        };
        // SVG's y grows downward, so a share of 0 sits at base2 and 1 at topo2.
        auto cy = [&](double f) { return base2 - f * (base2 - topo2); };
        const double x0 = cx(m0), x1 = cx(m1);
        s += "<text x=\"20\" y=\"" + xy(topo2 - 30) +
             "\" font-weight=\"bold\">Share arrived against the patch count: a line and its 95 % "
             "band a rule</text>";
        s += "<path d=\"M" + xy(x0) + " " + xy(topo2) + "V" + xy(base2) + "H" + xy(x1) +
             "\" stroke=\"#888888\" fill=\"none\"/>";
        for (int t = 0; t <= 4; t++) {
            const double y = cy(t / 4.0);
            s += "<text x=\"" + xy(x0 - 6) + "\" y=\"" + xy(y + 4) + "\" text-anchor=\"end\">" +
                 std::to_string(t * 25) + " %</text>";
            s += "<path d=\"M" + xy(x0) + " " + xy(y) + "H" + xy(x1) +
                 "\" stroke=\"#dddddd\" fill=\"none\"/>";
        }
        for (const na_contagem &c : r.contagens)
            s += "<text x=\"" + xy(cx(c.manchas)) + "\" y=\"" + xy(base2 + 18) +
                 "\" text-anchor=\"middle\">" + std::to_string(c.manchas) + "</text>";
        s += "<text x=\"" + xy((x0 + x1) / 2) + "\" y=\"" + xy(base2 + 38) +
             "\" text-anchor=\"middle\">patches per world</text>";
        // Each rule's name at its line's end, pushed apart where the lines end close together.
        std::vector<std::pair<double, std::size_t>> rotulos;
        for (std::size_t j = 0; j < n; j++)
            rotulos.emplace_back(cy(r.contagens.back().chegada[j].valor) + 4, j);
        // Sorted from the top down, with equal heights settled by rule number, so one pass is
        // enough to push labels apart.
        std::sort(rotulos.begin(), rotulos.end());
        // Each label sits at least 12 units below the one before: 300, 305 and 330 become 300, 312
        // and 330. The shift carries on down a crowded group, since it builds on the position
        // already moved.
        for (std::size_t i = 1; i < rotulos.size(); i++)
            rotulos[i].first = std::max(rotulos[i].first, rotulos[i - 1].first + 12);
        // Back from order of height to order of rule, for the loop that draws the lines.
        std::vector<double> y_do_rotulo(n);
        for (const auto &[y, j] : rotulos)
            y_do_rotulo[j] = y;
        for (std::size_t j = 0; j < n; j++) {
            const std::string cor = kCores[j % 8];
            // The band is one closed outline: along the upper bounds from left to right, then back
            // along the lower ones. linha_ joins the shares themselves.
            std::string banda = "M", linha_ = "M", volta;
            for (std::size_t k = 0; k < r.contagens.size(); k++) {
                const na_contagem &c = r.contagens[k];
                const std::string sep = k == 0 ? "" : "L";
                banda += sep + xy(cx(c.manchas)) + " " + xy(cy(c.chegada[j].alto));
                linha_ += sep + xy(cx(c.manchas)) + " " + xy(cy(c.chegada[j].valor));
            }
            // Counts down with an unsigned index: the test comes before the decrement, so the body
            // sees the last index down to 0 and the loop stops without wrapping round.
            for (std::size_t k = r.contagens.size(); k-- > 0;) {
                const na_contagem &c = r.contagens[k];
                banda += "L" + xy(cx(c.manchas)) + " " + xy(cy(c.chegada[j].baixo));
            }
            std::string g =
                "<g class=\"rule-line\" data-rule=\"" + escapa(r.regras[j].nome) + "\">";
            g.append("<path d=\"").append(banda).append("Z\" fill=\"").append(cor);
            g.append("\" fill-opacity=\"0.12\"/>");
            const std::string traco = kTracos[j % 8];
            g.append("<path d=\"").append(linha_).append("\" fill=\"none\" stroke=\"").append(cor);
            g.append("\" stroke-width=\"2\"");
            if (!traco.empty()) g.append(" stroke-dasharray=\"").append(traco).append("\"");
            g.append("/>");
            // Points come after the band and the line in the group, so the markers lie on top and
            // catch the pointer for their titles.
            for (const na_contagem &c : r.contagens)
                g += "<g class=\"point\" data-patches=\"" + std::to_string(c.manchas) +
                     "\" data-arrived=\"" + num(c.chegada[j].valor, "%.17g") +
                     "\" data-arrived-ci-low=\"" + num(c.chegada[j].baixo, "%.17g") +
                     "\" data-arrived-ci-high=\"" + num(c.chegada[j].alto, "%.17g") + "\"><title>" +
                     escapa(r.regras[j].nome) + " at " + std::to_string(c.manchas) +
                     " patches: arrived " + por_cento(c.chegada[j].valor) + " (" +
                     por_cento(c.chegada[j].baixo) + " to " + por_cento(c.chegada[j].alto) +
                     ")</title>" + marca(j, cx(c.manchas), cy(c.chegada[j].valor), cor) + "</g>";
            g += "<text x=\"" + xy(x1 + 8) + "\" y=\"" + xy(y_do_rotulo[j]) + "\" fill=\"" + cor +
                 "\" font-family=\"monospace\" font-size=\"10\">" + escapa(r.regras[j].nome) +
                 "</text>";
            s += g + "</g>";
        }
    }
    return s + "</svg>\n";
}

// Call it just when com_mapa_de_diferencas() holds and both rules' rows have been received: it
// indexes outra_ by every point of base_, and outra_ is empty in any other sweep.
std::string comparacao::mapa_de_diferencas() const {
    // Which rules arrive: the baseline only (blue), the other only (vermillion), both (pale
    // teal), neither (dark grey). Apart for colour-blind readers and in grey alike: the four
    // lightnesses differ, and the legend says each.
    static const std::uint8_t rgb_das[4][3] = {
        {0x3a, 0x3a, 0x3a}, {0x00, 0x72, 0xB2}, {0xD5, 0x5E, 0x00}, {0x9f, 0xd8, 0xd2}};
    // The same four colours as in rgb_das, for the style sheet; the two lists and nomes share the
    // class as index, so a change to one needs the others.
    const char *const cores[] = {"#3a3a3a", "#0072B2", "#D55E00", "#9fd8d2"};
    const char *const nomes[] = {"neither arrives", "only the baseline arrives",
                                 "only the other rule arrives", "both arrive"};
    const std::string a = regra_texto::nome(p_.regra_numero(0));
    const std::string b = regra_texto::nome(p_.regra_numero(1));
    const int lado = p_.lado();
    // The map is a picture, laid out as sweep.png is (a square of stride x stride pixels a point):
    // a sweep of every point is 360,000 walks, far too many for an element each. The hover's
    // figures go beside it, packed, for the script to read.
    std::uint64_t conta[4] = {};
    std::vector<int> classe(base_.size());
    std::string fins;
    // Writes an ending as code, steps, the period for cycles alone, then x and y. Records differ
    // in length, so a reader has to go through them in order and take the period just after code
    // 2. Any ending other than arrival or cycle is packed as 1.
    const auto empacota = [&fins](const caminhada::desfecho &d) {
        const int como = d.como == caminhada::fim::chegou  ? 0
                         : d.como == caminhada::fim::ciclo ? 2
                                                           : 1;
        varint(fins, static_cast<std::uint64_t>(como));
        varint(fins, static_cast<std::uint64_t>(d.passos));
        if (como == 2) varint(fins, static_cast<std::uint64_t>(d.periodo));
        varint(fins, static_cast<std::uint64_t>(d.x));
        varint(fins, static_cast<std::uint64_t>(d.y));
    };
    for (std::size_t k = 0; k < base_.size(); k++) {
        const bool ca = base_[k].como == caminhada::fim::chegou;
        const bool cb = outra_[k].como == caminhada::fim::chegou;
        // The baseline adds 1 and the other rule 2, so 0 is neither, 1 and 2 are one alone, and 3
        // is both.
        classe[k] = (ca ? 1 : 0) + (cb ? 2 : 0);
        conta[classe[k]]++;
        // Two records a point, the baseline's first; a reader relies on that order to tell the
        // rules apart.
        empacota(base_[k]);
        empacota(outra_[k]);
    }
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(600) * 600 * 3);
    for (int y = 0; y < 600; y++)
        for (int x = 0; x < 600; x++) {
            // Whole division sends each square of pixels to its point. With a stride of 4 and 150
            // points a side, pixel (10, 5) is column 2, row 1, so k = 152. The points must cover
            // all 600 pixels both ways, or k runs past classe.
            const std::size_t k =
                static_cast<std::size_t>(y / p_.passo) * static_cast<std::size_t>(lado) +
                static_cast<std::size_t>(x / p_.passo);
            std::copy_n(
                rgb_das[classe[k]], 3,
                &rgb[(static_cast<std::size_t>(y) * 600 + static_cast<std::size_t>(x)) * 3]);
        }
    std::string png, erro;
    // A failed encoding stops the whole map with an exception that names the file, rather than
    // leaving a drawing without its picture.
    if (!mapa::png(rgb, png, erro)) throw std::runtime_error("difference.svg: " + erro);
    const char *const varia = p_.o_que == varredura::varia::alvo ? "target" : "start";
    std::string dados = "{\"side\":" + std::to_string(lado) +
                        ",\"stride\":" + std::to_string(p_.passo) + ",\"varies\":\"" + varia +
                        "\",\"rules\":[\"" + a + "\",\"" + b + "\"],\"ends\":\"" + base64(fins) +
                        "\"}";
    std::string script = diferencas_modelo_do_script;
    // Puts the data in place of the marker's six characters, at its first occurrence. A template
    // without the marker makes find return npos, and replace then throws std::out_of_range.
    script.replace(script.find("@DATA@"), 6, dados);

    std::string s = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"860\" height=\"710\" "
                    "viewBox=\"0 0 860 710\" font-family=\"sans-serif\" font-size=\"12\" "
                    "role=\"img\" aria-labelledby=\"title\">";
    s += "<title id=\"title\">Where each rule brings the walk to its target: " + escapa(a) +
         " (the baseline) against " + escapa(b) + "</title><style>";
    // Class names q0 to q3 follow the class numbers, so the legend's squares take the same colours
    // as the pixels.
    for (int q = 0; q < 4; q++)
        s += ".q" + std::to_string(q) + "{fill:" + cores[q] + "}";
    // Browsers ignore a value they do not know and keep the last one they do, so either keyword
    // keeps the squares sharp when the drawing is enlarged.
    s += "#map{image-rendering:pixelated;image-rendering:crisp-edges}</style>";
    s += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>";
    s += "<text x=\"0\" y=\"22\" font-size=\"16\" font-weight=\"bold\">Which rule arrives: " +
         escapa(a) + " (baseline) against " + escapa(b) + "</text>";
    s += "<text x=\"0\" y=\"44\">Each swept " + std::string(varia) +
         " in the colour of which rules bring its walk there; point at the map for both "
         "walks' ends.</text>";
    // One unit a pixel, 60 down from the top: what turns a pointer's position into a point must
    // take that offset off first.
    s += "<image id=\"map\" x=\"0\" y=\"60\" width=\"600\" height=\"600\" "
         "preserveAspectRatio=\"none\" href=\"data:image/png;base64," +
         base64(png) + "\"/>";
    const std::string celula = std::to_string(p_.passo);
    // An outline the size of one point, hidden at first. It ignores the pointer, so it cannot come
    // between the pointer and the map under it.
    s += "<rect id=\"mark\" x=\"0\" y=\"60\" width=\"" + celula + "\" height=\"" + celula +
         "\" fill=\"none\" stroke=\"black\" stroke-width=\"1\" visibility=\"hidden\" "
         "pointer-events=\"none\"/>";
    s += "<text id=\"ends-0\" x=\"0\" y=\"682\" font-family=\"monospace\" font-size=\"11\" "
         "xml:space=\"preserve\"></text><text id=\"ends-1\" x=\"0\" y=\"700\" "
         "font-family=\"monospace\" font-size=\"11\" xml:space=\"preserve\"></text>";
    for (int q = 0; q < 4; q++) {
        // Rows at 80, 110, 140 and 170, to the right of the map's 600 units; the text sits 13
        // lower, to line up with its 16-unit square.
        const double y = 80 + 30 * q;
        s += "<rect class=\"q" + std::to_string(q) + "\" x=\"612\" y=\"" + num(y, "%.0f") +
             "\" width=\"16\" height=\"16\"/><text x=\"634\" y=\"" + num(y + 13, "%.0f") + "\">" +
             nomes[q] + " (" + std::to_string(conta[q]) + ")</text>";
    }
    // CDATA lets the script hold < and & as they are inside XML; the script and its data must
    // therefore not contain the sequence that closes the section.
    return s + "<script><![CDATA[\n" + script + "]]></script></svg>\n";
}

// The rules of a sweep compared: each rule's ends with their intervals, and each rule against the
// first (the baseline) paired over the very same walks, taken from the rows as they come.
#ifndef QUELVANOS_COMPARACAO_H
#define QUELVANOS_COMPARACAO_H

#include "caminhada.h"
#include "varredura/plano.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class comparacao {
  public:
    // Resamples of the bootstrap, and the seed of its generator (std::mt19937_64; each resample
    // draws as many worlds as there are, each as g() % worlds), so the files are reproducible.
    static constexpr int kReamostras = 2000;
    static constexpr unsigned long long kSemente = 35;

    // A figure and its 95 % interval.
    struct intervalo {
        double valor = 0;
        double baixo = 0;
        double alto = 0;
    };

    // One rule's walks: the shares of each end (0 to 1), the median steps of its arrivals, and
    // its vegetation per step (over every walk: the sum of their vegetation over the sum of
    // their steps), each with its interval.
    struct da_regra {
        std::string nome;
        std::uint64_t caminhadas = 0;
        std::uint64_t chegaram = 0, pararam = 0, ciclaram = 0;
        intervalo chegada, parada, ciclo;
        bool com_mediana = false; // whether any walk arrived
        intervalo mediana;
        bool com_vegetacao = false; // whether the walks took any step
        intervalo vegetacao;
    };

    // One rule against the baseline, over the same walks: the change in the share arrived (its
    // interval from the bootstrap over worlds), the walks only one of the two brings to the
    // target and McNemar's exact two-sided p-value over them, and over the walks both bring
    // there the change in median steps and in vegetation per step.
    struct contra_a_base {
        intervalo chegada;
        std::uint64_t so_a_base = 0; // the baseline arrives, this rule does not
        std::uint64_t so_esta = 0;   // this rule arrives, the baseline does not
        double p = 1;
        std::uint64_t ambas = 0; // both arrive
        double mediana = 0;      // this rule's median steps less the baseline's
        bool com_vegetacao = false;
        double vegetacao = 0; // this rule's vegetation per step less the baseline's
    };

    // At one patch count, each rule's share arrived with its interval (the bootstrap over that
    // count's seeds).
    struct na_contagem {
        int manchas = 0;
        std::vector<intervalo> chegada; // by rule
    };

    struct resultado {
        std::uint64_t mundos = 0;
        bool por_mundos = false; // intervals from the bootstrap over worlds (else walk by walk)
        std::vector<da_regra> regras;
        std::vector<contra_a_base> contra; // from the second rule on: contra[j - 1] is rule j's
        std::vector<na_contagem> contagens;
    };

    explicit comparacao(const varredura::plano &p);
    // Row `linha`'s walk; rows come in their order, each once.
    void recebe(std::uint64_t linha, const caminhada::desfecho &d);
    resultado resume() const;

    // A few lines for standard output, each with its line end, starting `prefixo`.
    static std::string texto(const resultado &r, const std::string &prefixo);
    // The figures as an HTML table (the sweep's page shows it).
    static std::string html(const resultado &r);
    // The chart (compare.svg): each rule's shares of the ends with their intervals, and with
    // several patch counts its share arrived against the count, a line and a band a rule.
    static std::string svg(const resultado &r);

    // Whether the sweep has a difference map: one world, two rules, a point that varies.
    bool com_mapa_de_diferencas() const;
    // The difference map (difference.svg): each swept point in the colour of which rules bring
    // its walk to the target (the baseline only, the other only, both, neither), its square's
    // title both walks' ends, which a browser shows on hover. Only with com_mapa_de_diferencas().
    std::string mapa_de_diferencas() const;

    // McNemar's exact two-sided p-value for b walks one way and c the other.
    static double mcnemar(std::uint64_t b, std::uint64_t c);
    // The Wilson score interval of k in n at 95 %.
    static intervalo wilson(std::uint64_t k, std::uint64_t n);
    // A share as the texts write it: percent with one decimal.
    static std::string por_cento(double v);

  private:
    // What one rule's walks in one world add up to.
    struct soma {
        std::uint64_t chegaram = 0, pararam = 0, ciclaram = 0;
        long long passos = 0, vegetacao = 0;
        // For the interval walk by walk of the vegetation per step (one world).
        double vv = 0, vp = 0, pp = 0;
    };
    // What a rule's walks pair with the baseline's over a sweep.
    struct pares {
        std::uint64_t so_a_base = 0, so_esta = 0, ambas = 0;
        std::map<long, std::uint64_t> passos_base, passos_esta;
        long long vegetacao_base = 0, passos_b = 0, vegetacao_esta = 0, passos_e = 0;
    };

    varredura::plano p_;
    std::uint64_t pontos_;
    std::size_t regras_;
    std::vector<std::vector<soma>> somas_;                // by world, then rule
    std::vector<std::map<long, std::uint64_t>> chegadas_; // each rule's arrivals by their steps
    std::vector<pares> pares_;                            // by rule (0 unused)
    // The baseline's walks of the world at hand, to pair the other rules' with.
    std::vector<caminhada::desfecho> base_;
    // For the difference map, the other rule's walks of the one world.
    std::vector<caminhada::desfecho> outra_;
};

#endif

// The rule as the vegetation thickens: a chart (sweep.svg) of how walks end against the patch
// count of their worlds, from each (patch count, seed) world's figures.
#ifndef QUELVANOS_GRAFICO_MANCHAS_H
#define QUELVANOS_GRAFICO_MANCHAS_H

#include "caminhada.h"
#include "tabela_varredura.h"
#include "varredura/mundo.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class grafico_manchas {
  public:
    // One world's figures: its walks and how they ended, and its arrivals by their steps (steps ->
    // arrivals in that many), which is all an exact median needs in bounded memory.
    struct mundo {
        int manchas = 300;
        unsigned semente = 87;
        std::uint64_t caminhadas = 0;
        std::uint64_t chegaram = 0;
        std::uint64_t pararam = 0;
        std::uint64_t ciclaram = 0;
        std::map<long, std::uint64_t> passos;
        // The share of its ground denser than bare ground, before any square is cleared.
        double coberto = 0;

        // Adds one walk of this world.
        void conta(const caminhada::desfecho &d);
    };

    // A figure over the worlds of one count: the mean, the spread across the worlds, and the
    // mean's 95 % confidence interval (with two worlds or more: one world has no spread to
    // take it from).
    struct faixa {
        double media = 0;
        double baixo = 0;
        double alto = 0;
        bool com_ic = false;
        double ic_baixo = 0;
        double ic_alto = 0;
    };

    // One patch count: its worlds' shares (0 to 1) of each end, and the median steps of every
    // arrival at that count, with the spread of the worlds' own medians.
    struct contagem {
        int manchas = 0;
        // The last count the point holds: `manchas` itself, unless counts are joined (below).
        int manchas_ate = 0;
        std::uint64_t mundos = 0;
        std::uint64_t caminhadas = 0;
        faixa chegaram, pararam, ciclaram;
        std::uint64_t chegadas = 0;            // arrivals in all its worlds
        std::uint64_t paradas = 0, ciclos = 0; // and stops and cycles
        double mediana = 0;                    // of every arrival, when there is one
        faixa medianas;                        // the worlds' own medians (`media` is their mean)
        std::uint64_t mundos_com_chegada = 0;  // worlds the spread of medians is taken over
        faixa passos;  // each world's mean steps of its arrivals, over the worlds with one
        faixa coberto; // the worlds' covered shares
        double x = 0;  // where the chart places it: its patch count, or its mean covered share
    };

    // With at least this many worlds at every count the spread is the 10th to the 90th
    // percentile; with fewer, the lowest to the highest, where two percentiles would say little.
    static constexpr std::uint64_t MUNDOS_PARA_PERCENTIS = 10;
    // The most points the chart draws: past this many counts, each point joins as many
    // consecutive counts as it takes (their worlds' figures taken together, exactly), so that
    // the chart stays a size a browser opens at once, and it says so.
    static constexpr std::uint64_t MAXIMO_DE_PONTOS = 2000;

    // The plan's worlds in their order, each with its covered share, with no walk counted yet: add
    // row `linha`'s walk to world linha / p.pontos().
    static std::vector<mundo> vazios(const varredura::plano &p);
    // The summary of every walk of the worlds of `manchas` patches, as the sweep's summary line
    // words it.
    static tabela_varredura::resumo resumo_de(const std::vector<mundo> &mundos, int manchas);

    // The counts in increasing order, each from every world given for it. `percentis` tells which
    // spread was taken.
    static std::vector<contagem> resume(const std::vector<mundo> &mundos, bool &percentis);

    // The two-sided 95 % point of Student's t with `graus` degrees of freedom (12.706 at 1,
    // 1.984 at 100), from its distribution in closed form for whole degrees.
    static double t_95(std::uint64_t graus);
    // The mean's 95 % interval from values and their mean: mean -+ t_95(n - 1) s / sqrt(n), s the
    // values' sample standard deviation; held within [menor, maior] (0 and 1 for shares) so that
    // an interval never claims a share no world can have.
    static void intervalo(const std::vector<double> &valores, faixa &f, double menor, double maior);

    // The intervals of one count's means as the summary line words them ("mean of the 5
    // worlds with its 95 % interval: arrived 89.21 % (88.70 to 89.62), ..."); empty with one
    // world.
    static std::string intervalos(const contagem &c);

    // The p-th quantile (0 to 1) of sorted values, interpolated linearly between the two nearest
    // (the 10th percentile of 0, 10, ..., 100 is 10).
    static double quantil(const std::vector<double> &ordenados, double p);
    // The median of a histogram (value -> how many): the middle value, or the mean of the two
    // middle ones.
    static double mediana(const std::map<long, std::uint64_t> &histograma);

    // The chart as one self-contained SVG document: a caption of the setup; shares of arrivals
    // and stops in the upper panel, of cycles on their own scale in the middle, the median steps
    // of the arrivals in the lower, 300 (the program's count) marked, each count's
    // figures on its column (a title a browser shows on hover, and data- attributes a page reads).
    // What the x axis is: the patch count, or the ground the count's worlds cover (their mean
    // covered share), which a reader understands without knowing how patches are laid.
    enum class eixo_x { manchas, coberto };
    // The plan, when given, is told in the caption (what varied, the fixed point, the stride).
    static std::string svg(const std::vector<mundo> &mundos,
                           const varredura::plano *plano = nullptr, eixo_x eixo = eixo_x::manchas);
    // The same from the counts' figures and the seeds' range.
    static std::string svg(std::vector<contagem> contagens, bool percentis, unsigned semente_menor,
                           unsigned semente_maior, const varredura::plano *plano = nullptr,
                           eixo_x eixo = eixo_x::manchas);
    // Paired steps: the walks (the same seed and point) that arrive both at one count and at the
    // one before it, with their steps at each, so that a count's steps are compared over the
    // same walks rather than over whatever still arrives. Rows must come count by count, as a
    // sweep writes them; one count's rows are kept (4 bytes a walk), so past kMaximoDeLinhas walks
    // a count, and where the chart joins counts, there are none.
    class pares {
      public:
        static constexpr std::uint64_t kMaximoDeLinhas = std::uint64_t{1} << 22;
        explicit pares(const varredura::plano &p);
        bool ativo() const { return !agora_.empty(); }
        void recebe(std::uint64_t linha, const caminhada::desfecho &d);
        // For the count `k`-th from the first (1 on): the walks paired with the count before and
        // their steps there and here.
        struct par_de_contagens {
            std::uint64_t caminhadas = 0;
            std::map<long, std::uint64_t> antes, agora;
        };
        const std::map<int, par_de_contagens> &por_contagem() const { return por_contagem_; }

      private:
        static constexpr std::uint32_t kSemChegada = 0xFFFFFFFFu;
        varredura::plano p_;
        std::uint64_t por_contagem_de_linhas_ = 0;
        std::uint64_t contagem_ = 0; // the count the rows in agora_ are of
        std::vector<std::uint32_t> antes_, agora_;
        std::map<int, par_de_contagens> por_contagem_;
    };

    // summary.csv from the counts' figures: one row per count (per point where counts are
    // joined), its counts, the mean shares, mean steps and covered share over its worlds with
    // their intervals.
    static std::string sumario_csv(const std::vector<contagem> &contagens,
                                   const pares *pareados = nullptr);
    // The same for several rules walked over the same worlds: a `rule` column after `patches`
    // (each rule's field as the table writes it), and each count's rows rule by rule, in the
    // rules' order.
    struct da_regra {
        std::string campo;
        std::vector<contagem> contagens;
        const pares *pareados = nullptr;
    };
    static std::string sumario_csv(const std::vector<da_regra> &regras);

    // A sweep's figures for the chart taken in as its rows come, in any order, in memory bounded
    // by each patch count's distinct values, not by its worlds: a world is held only until its
    // last row is in, then folded into its count as the shares of its ends (at most one value per
    // number of walks a world has), its median and mean steps, its covered share and its
    // arrivals by their steps (fewer than the 2,160,000 states a walk can pass). The quantiles,
    // means and intervals come out exactly as resume() gives them from every world.
    class acumulador {
      public:
        explicit acumulador(const varredura::plano &p);
        // For another rule over the same worlds as `mesmos_mundos`: their covered shares are
        // taken from it, not drawn again.
        acumulador(const varredura::plano &p, const acumulador &mesmos_mundos);
        acumulador(const acumulador &) = delete;
        acumulador &operator=(const acumulador &) = delete;
        // Row `linha`'s walk.
        void recebe(std::uint64_t linha, const caminhada::desfecho &d);
        // Once every row is in: the counts as resume() has them, the chart, summary.csv, and one
        // count's summary as resumo_de() words it (of a point's first count: every count it
        // joins).
        std::vector<contagem> resume(bool &percentis) const;
        std::string svg(eixo_x eixo = eixo_x::manchas) const;
        std::string sumario_csv(const pares *pareados = nullptr) const;
        // This accumulator's rows of summary.csv for several rules (pairs only where the chart
        // keeps each count a point of its own).
        grafico_manchas::da_regra da_regra(const std::string &campo,
                                           const pares *pareados = nullptr) const;
        tabela_varredura::resumo resumo_de(int manchas) const;

      private:
        // One count's worlds, folded: how many worlds took each value.
        struct dobrada {
            std::uint64_t mundos = 0, caminhadas = 0, chegaram = 0, pararam = 0, ciclaram = 0;
            std::map<double, std::uint64_t> p_chegaram, p_pararam, p_ciclaram, medianas, medios,
                cobertos;
            std::map<long, std::uint64_t> passos;
            void dobra(const mundo &m);
        };
        std::map<int, dobrada> com_abertos() const;
        std::vector<contagem> resume(const std::map<int, dobrada> &todas, bool &percentis) const;

        // The first count of the point that count `manchas` belongs to.
        int ponto_de(int manchas) const;
        // A world's covered share: from the table made at the start when the plan's seeds and
        // counts are few enough, else drawn when the world opens.
        double coberto(unsigned semente, int manchas);

        std::uint64_t pontos_;
        std::uint64_t por_ponto_; // counts joined in one point: 1 up to MAXIMO_DE_PONTOS counts
        unsigned semente_a_, semente_b_;
        varredura::plano p_;
        std::vector<double> cobertos_;            // by seed, then count, when kept
        varredura::medidor_de_cobertura medidor_; // else, world by world
        std::map<std::uint64_t, mundo> abertos_;  // worlds with rows still to come
        std::map<std::uint64_t, mundo>::iterator ultimo_ = abertos_.end(); // the last row's
        std::map<int, dobrada> contagens_;
    };
};

#endif

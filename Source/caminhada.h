// A walk to its true end: the robot stepped in a world of its own until it arrives, stands still
// for good, or comes back to a state it had and so would walk for ever.
#ifndef QUELVANOS_CAMINHADA_H
#define QUELVANOS_CAMINHADA_H

#include "constantes.h"
#include "quelvano.h"
#include "regra.h"

#include <cstdint>
#include <iosfwd>
#include <unordered_map>
#include <vector>

class caminhada {
  public:
    // How a walk ends; `andando` while it has not ended yet.
    enum class fim { andando, chegou, parou, ciclo };

    struct desfecho {
        fim como = fim::andando;
        // Steps taken (moves). For a cycle: the steps after which the state that comes back was
        // first reached.
        long passos = 0;
        // Where the robot stood then.
        int x = 0;
        int y = 0;
        // For a cycle, the steps from that state until it comes back; 0 otherwise.
        long periodo = 0;
        // The path's length over the steps `passos` counts, in billionths of a cell
        // (por_celula): each step's Euclidean length rounded once, so every path and every
        // build sums the same integer.
        long long comprimento = 0;
        // The vegetation of the cells the robot stood on after each of those steps, in the
        // world with its two squares cleared.
        long long vegetacao = 0;
        static constexpr long long por_celula = 1000000000;
    };

    // A walk from (xi, yi) toward (xf, yf) by rule `r` in `terreno`, which the caller has
    // prepared (the two cleared squares included); the last deviation heading starts at 360, as
    // in the program.
    caminhada(int (*terreno)[Y][IT], int xi, int yi, int xf, int yf, const regra &r = {});

    // One call of the robot's step, its trace written to `saida` (nothing, and nothing formatted,
    // when it is null). Returns `andando` while the walk goes on, else how it ended; once ended,
    // further calls change nothing, write nothing and return the same end. `e`, when given, is
    // told what the step chose, as the robot's step tells it (nothing, once the walk has ended).
    fim passo(std::ostream *saida, quelvano::escolha *e = nullptr);

    const quelvano &robo() const { return r_; }
    const ::regra &regra() const { return regra_; }
    float ang_grau_anterior() const { return ang_grau_anterior_; }
    long passos() const { return passos_; }
    // How it ended so far (`como` is `andando` until it has).
    const desfecho &resultado() const { return resultado_; }

    // Walks to the end and says which end.
    static desfecho ate_o_fim(int (*terreno)[Y][IT], int xi, int yi, int xf, int yf,
                              std::ostream *saida = nullptr, const ::regra &r = {});

    // The name of an end as the tables write it: "arrived", "stopped", "cycles".
    static const char *nome(fim como);

  private:
    int (*terreno_)[Y][IT];
    ::regra regra_;
    int caixa_[C][IC] = {};
    quelvano r_;
    int chegou_no_fim_ = 0;
    float ang_grau_anterior_ = 360.0f;
    long passos_ = 0;
    long long comprimento_ = 0;
    long long vegetacao_ = 0;
    desfecho resultado_;
    // A state reached, and the walk's measures by then.
    struct estado {
        int y;
        float ang;
        long passos;
        long long comprimento;
        long long vegetacao;
    };
    // Aimed forward, the states met since x last grew (x never decreases, so no earlier state
    // can come back).
    std::vector<estado> vistos_;
    // Aimed both ways x may fall as well: every state met, by position and heading.
    std::unordered_map<std::uint64_t, estado> todos_;
    bool so_para_frente_;
    bool volta(const estado &agora, estado &antes);
};

#endif

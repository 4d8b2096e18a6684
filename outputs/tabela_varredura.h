// The sweep as a table: which walks a sweep takes and in what order, each walk's CSV row, the
// table read back, and the summary. Plain C++ with no threads or libraries, so a WebAssembly
// build of the core can compile it and write the very same bytes.
#ifndef QUELVANOS_TABELA_VARREDURA_H
#define QUELVANOS_TABELA_VARREDURA_H

#include "caminhada.h"
#include "varredura.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class tabela_varredura {
  public:
    // Which point the sweep moves over the grid: the target (from a fixed start), the start
    // (toward a fixed target), or neither (the one pair).
    enum class varia { alvo, partida, nenhum };

    // A whole sweep: its rows are every seed from semente_a to semente_b, and within a seed every
    // varied point (x and y in 0, passo, 2 passo, ... up to 599), y then x.
    struct plano {
        varia o_que = varia::alvo;
        int passo = 10; // 1 to 600
        unsigned semente_a = 87;
        unsigned semente_b = 87;
        int xi = 16; // the start (fixed unless the start varies)
        int yi = 300;
        int xf = 530; // the target (fixed unless the target varies)
        int yf = 280;

        // Varied values on each axis (1 for `nenhum`).
        int lado() const;
        std::uint64_t pontos() const;   // walks per seed
        std::uint64_t sementes() const; // worlds
        std::uint64_t linhas() const;   // walks in all
        unsigned semente(std::uint64_t linha) const;
        // The varied point of the row's walk (within its seed, `linha` % pontos()).
        void ponto(std::uint64_t linha, int &x, int &y) const;
        varredura::par par(std::uint64_t linha) const;
    };

    // Rows [inicio, fim) of the k-th (1 to n) of n contiguous blocks of `linhas` rows; the blocks
    // in order of k are all the rows, each once.
    static void fatia(std::uint64_t linhas, std::uint64_t k, std::uint64_t n, std::uint64_t &inicio,
                      std::uint64_t &fim);

    // The header line, with its line end.
    static const char *cabecalho();
    // Appends one walk's row, with its line end.
    static void escreve_linha(std::string &saida, unsigned semente, const varredura::par &p,
                              const caminhada::desfecho &d);
    // Header and the rows of `resultados`, which are the plan's rows from `inicio` on.
    static std::string csv(const plano &p, std::uint64_t inicio,
                           const std::vector<caminhada::desfecho> &resultados);

    // Reads a table back: it must be a whole sweep, header and every row written exactly as
    // csv() writes them. What varies is told by the rows; a table of one walk per seed is read as
    // a sweep of `se_um_por_semente` at stride 600. False with the reason in `erro` otherwise.
    static bool le(const std::string &texto, varia se_um_por_semente, plano &p,
                   std::vector<caminhada::desfecho> &resultados, std::string &erro);

    // Counts of the ends and the median steps of the arrivals.
    struct resumo {
        std::uint64_t caminhadas = 0;
        std::uint64_t chegaram = 0;
        std::uint64_t pararam = 0;
        std::uint64_t ciclaram = 0;
        std::string mediana; // "131", "130.5", or "none" without arrivals
        // "400 walks: 360 arrived, 39 stopped, 1 cycles; median steps of the arrivals 131"
        std::string texto() const;
    };
    static resumo resume(const std::vector<caminhada::desfecho> &resultados);

    // The same summary taken row by row, in memory that does not grow with the rows: the
    // arrivals' steps are kept as counts per number of steps.
    class contagem {
      public:
        void conta(const caminhada::desfecho &d);
        resumo total() const;

      private:
        tabela_varredura::resumo r_;
        // Arrivals by their steps: the common counts in a vector, any larger in a map.
        std::vector<std::uint64_t> poucos_;
        std::map<long, std::uint64_t> muitos_;
    };
};

#endif

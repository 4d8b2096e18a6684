// The sweep as a table: each walk's CSV row in the plan's order, the table read back, and the
// summary. Plain C++ with no threads or libraries, so a WebAssembly
// build of the core can compile it and write the very same bytes.
#ifndef QUELVANOS_TABELA_VARREDURA_H
#define QUELVANOS_TABELA_VARREDURA_H

#include "caminhada.h"
#include "regra.h"
#include "varredura/plano.h"
#include "varredura/tipos.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

class tabela_varredura {
  public:
    // The header line, with its line end. Its later columns came after the others, each at the
    // end (patches; then length, vegetation and rule): a script that reads the columns by
    // position finds the first eleven where they were.
    static const char *cabecalho();
    // The header of tables written before the measures and the rule were columns: every walk by
    // the program's rule, its length and vegetation not known.
    static const char *cabecalho_sem_regra();
    // The header of tables written before the patch count was a column: every world of 300.
    static const char *cabecalho_sem_manchas();
    // The rule's field as a row has it: its canonical spelling, in double quotes when it holds
    // commas (as a spreadsheet reads a field), "program" for the program's rule.
    static std::string campo_da_regra(const ::regra &r);
    // A walk's length (caminhada::desfecho::comprimento, at least 0) in the thousandths of a cell
    // its row writes: the billionths rounded half up, in whole numbers, so every build and every
    // reader of the walk (the page, the Python module) gives the same digits.
    static std::uint64_t milesimos(long long comprimento) {
        const long long milesimo = caminhada::desfecho::por_celula / 1000;
        return static_cast<std::uint64_t>(comprimento / milesimo +
                                          (comprimento % milesimo >= milesimo / 2 ? 1 : 0));
    }
    // The longest field campo_da_regra gives, every key away from its default at its widest.
    static constexpr std::size_t kMaiorRegra = 80;
    // Appends one walk's row, with its line end; `regra` is the rule's field (campo_da_regra).
    static void escreve_linha(std::string &saida, unsigned semente, const varredura::par &p,
                              const caminhada::desfecho &d, int manchas = terreno::MANCHAS_PADRAO,
                              std::string_view regra = "program");
    // Appends the rows of `n` walks, the plan's rows from `primeira` on: the same text as
    // escreve_linha row by row, the rows stepped by a cursor and the text written straight into
    // the string's room.
    static void escreve_linhas(std::string &saida, const varredura::plano &p,
                               std::uint64_t primeira, const caminhada::desfecho *fins,
                               std::size_t n);
    // The most bytes escreve_linha can write for any values of its fields: the seed, four points'
    // coordinates, the longest outcome, steps, the end, the period, patches, the rule, the commas
    // and the line end, every number at its widest and negative where it can be. A real walk's
    // row is about a fifth of it.
    static constexpr std::size_t kMaiorLinha =
        10 + 4 * 11 + 7 + 20 + 2 * 11 + 20 + 11 + 21 + 21 + 21 + kMaiorRegra + 1;
    // Header and the rows of `resultados`, which are the plan's rows from `inicio` on.
    static std::string csv(const varredura::plano &p, std::uint64_t inicio,
                           const std::vector<caminhada::desfecho> &resultados);

    // The states a walk can pass through before one comes back: its cell, and its last deviation
    // heading, which is 360 until the first deviation and then one of the five box headings
    // (-90, -45, 0, 45, 90). Every state of a walk up to its end is new, so an arrival or a stop
    // takes fewer steps than this, and a cycle's steps and period add up to at most this.
    static constexpr std::uint64_t estados = static_cast<std::uint64_t>(X) * Y * 6;

    // A table read as a stream, in pieces of any size, in memory bounded by one row: the header
    // (after one UTF-8 byte-order mark, which spreadsheets write on export), then each row held
    // to what a walk can be and to its place in a whole sweep. The rules are those of the first
    // world's rows, in their order; every other world must have the same. A table written before
    // the rule column has every walk by the program's rule, and one written before the patches
    // column as well every world of 300 patches. The first thing wrong ends the reading with the
    // line and the field named; nothing after it is looked at.
    class leitura {
      public:
        // Told each row once it is known to be in its place: its index from 0, the sweep as far
        // as it is known (semente_b and manchas_b are the row's, until the rows pass to a second
        // patch count, which tells the seeds of each) and the walk.
        using recebe = std::function<void(std::uint64_t linha, const varredura::plano &p,
                                          const caminhada::desfecho &d)>;

        // What varies is told by the rows; a table of one walk per world is read as a sweep of
        // `se_um_por_semente` at stride 600.
        leitura(varredura::varia se_um_por_semente, recebe r);

        // A table of random pairs, swept at a distance from a to b: each row's pair is held to the
        // one the sweep draws, the pairs of a world as many as its first rule's rows.
        void pares(int a, int b);

        // The next `n` bytes of the table. False at the first fault, with the reason in `erro`;
        // after that, and after fim(), it reads nothing more.
        bool le(const char *dados, std::size_t n, std::string &erro);
        // The end of the table: true, with the whole sweep in `p`, when the rows were one.
        bool fim(varredura::plano &p, std::string &erro);

        // The longest line looked at: no row of a table is half as long.
        static constexpr std::size_t kLinhaMaxima = 2 * kMaiorLinha;

      private:
        bool le_cabecalho(std::string &erro);
        bool linha(const std::string &texto, std::string &erro);
        // The row's rule field read into `r`, with the field as the table writes that rule.
        bool le_regra(std::string_view campo, ::regra &r, const std::string *&canonico,
                      std::string &erro);
        bool confere(std::uint64_t k, unsigned semente, int manchas, const varredura::par &par,
                     const ::regra &regra, std::string &erro);

        varredura::varia se_um_;
        recebe recebe_;
        bool no_cabecalho_ = true;
        // The columns of the table's header: 10 from before the patches column, 11 from before
        // the measures and the rule, else 14.
        std::size_t colunas_ = 14;
        bool parou_ = false;
        std::string pendente_; // the line read so far (or the header's bytes)
        // Each row's fields (views into its line) and its text written again, kept from row to
        // row for their room.
        std::vector<std::string_view> campos_;
        std::string refeita_;
        // The patch counts read so far, in order.
        std::vector<int> contagens_lidas_;
        // The seeds of each count, once one is left out (until then semente_a to semente_b).
        std::vector<unsigned> sementes_lidas_;
        // With random pairs, their distances (a negative a for a table of a grid of points).
        int pares_a_ = -1, pares_b_ = -1;
        std::uint64_t lidas_ = 0; // rows read
        varredura::plano q_;
        // The first row waits for the second, which tells what varies and the stride.
        unsigned semente0_ = 0;
        int manchas0_ = 0;
        // Whether the rows have reached a second patch count, which fixes the seeds of each.
        bool contagens_ = false;
        // Whether the rows have reached a second world, which fixes the rules.
        bool regras_fixas_ = false;
        // The rules' fields seen so far, each read once (a table has a few), and the field as
        // the table writes each rule.
        struct regra_lida {
            std::string campo;
            ::regra r;
            std::string canonico;
        };
        std::deque<regra_lida> regras_lidas_;
        varredura::par par0_;
        ::regra regra0_;
        caminhada::desfecho d0_;
    };

    // Reads a whole table held in memory, as `leitura` does, its walks collected in row order.
    // False with the reason in `erro` otherwise.
    static bool le(const std::string &texto, varredura::varia se_um_por_semente,
                   varredura::plano &p, std::vector<caminhada::desfecho> &resultados,
                   std::string &erro);

    // Counts of the ends and the median steps of the arrivals.
    struct resumo {
        std::uint64_t caminhadas = 0;
        std::uint64_t chegaram = 0;
        std::uint64_t pararam = 0;
        std::uint64_t ciclaram = 0;
        std::string mediana; // "131", "130.5", or "none" without arrivals
        // Over several worlds of one patch count, the intervals of their means, added after a
        // "; " (empty otherwise).
        std::string intervalos;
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

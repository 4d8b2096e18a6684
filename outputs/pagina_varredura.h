// The sweep as a page: sweep.html, one self-contained file with the map, its legend, the run's
// summary and every row, shown by hovering over the map.
#ifndef QUELVANOS_PAGINA_VARREDURA_H
#define QUELVANOS_PAGINA_VARREDURA_H

#include "caminhada.h"
#include "mapa.h"
#include "tabela_varredura.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

class pagina_varredura {
  public:
    // The page for the whole sweep `p` with its `resultados` (every row, in order) and its map as
    // PNG bytes. The rows travel packed a few bytes each, and the page rebuilds each row's text
    // exactly as sweep.csv has it. False with the reason in `erro` for a walk it cannot pack.
    static bool pagina(const tabela_varredura::plano &p,
                       const std::vector<caminhada::desfecho> &resultados, const std::string &png,
                       std::string &html, std::string &erro);

    // The same page in two parts: what the rows make of it, which needs no map, so it can be
    // prepared while the map is drawn; then the page from those parts and the map.
    struct partes {
        std::string antes_do_mapa;
        std::string depois_do_mapa;
    };
    static bool prepara(const tabela_varredura::plano &p,
                        const std::vector<caminhada::desfecho> &resultados, partes &d,
                        std::string &erro);
    static std::string monta(const partes &d, const std::string &png);
    // The same page handed to `escreve` piece by piece, so that it is never held whole; false as
    // soon as `escreve` is.
    static bool monta(const partes &d, const std::string &png,
                      const std::function<bool(const char *, std::size_t)> &escreve);

    // The most walks a page carries (44 worlds at stride 1): a page of more would outgrow what a
    // browser's script holds as one string, and what a sweep should hold in memory, so a larger
    // sweep has no page (its table and map hold it all).
    static constexpr std::uint64_t maximo_de_linhas = 16000000;
    static bool cabe(const tabela_varredura::plano &p) { return p.linhas() <= maximo_de_linhas; }

    // The page's rows packed as they come, in row order, and the parts made from them with the
    // map's scale and the run's summary.
    class acumulador {
      public:
        explicit acumulador(const tabela_varredura::plano &p) : p_(p) {}
        // False with the reason in `erro` for a walk it cannot pack.
        bool recebe(std::uint64_t linha, const caminhada::desfecho &d, std::string &erro);
        // The parts, the rows kept given away into them (called once).
        partes parte(const mapa::escala &e, const tabela_varredura::resumo &r);

      private:
        tabela_varredura::plano p_;
        std::uint64_t linhas_ = 0;
        std::string bruto_;
    };
};

#endif

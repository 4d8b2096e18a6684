// The sweep as a page: sweep.html, one self-contained file with the map, its legend, the run's
// summary and every row (or, for a sweep of too many walks, each point's figures over its worlds),
// shown by hovering over the map.
#ifndef QUELVANOS_PAGINA_VARREDURA_H
#define QUELVANOS_PAGINA_VARREDURA_H

#include "caminhada.h"
#include "grafico_manchas.h"
#include "mapa.h"
#include "tabela_varredura.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class pagina_varredura {
  public:
    // The page for the whole sweep `p` with its `resultados` (every row, in order) and its map as
    // PNG bytes. The rows travel packed a few bytes each, and the page rebuilds each row's text
    // exactly as sweep.csv has it. False with the reason in `erro` for a walk it cannot pack.
    static bool pagina(const varredura::plano &p,
                       const std::vector<caminhada::desfecho> &resultados, const std::string &png,
                       std::string &html, std::string &erro);

    // The same page in two parts: what the rows make of it, which needs no map, so it can be
    // prepared while the map is drawn; then the page from those parts and the map.
    struct partes {
        std::string antes_do_mapa;
        std::string depois_do_mapa;
        bool por_ponto = false; // each point's figures, not its rows
    };
    // `tabela` is the file a page of figures names as holding the rows.
    static bool prepara(const varredura::plano &p,
                        const std::vector<caminhada::desfecho> &resultados, partes &d,
                        std::string &erro, const std::string &tabela = "sweep.csv");
    static std::string monta(const partes &d, const std::string &png);
    // The same page handed to `escreve` piece by piece, so that it is never held whole; false as
    // soon as `escreve` is.
    static bool monta(const partes &d, const std::string &png,
                      const std::function<bool(const char *, std::size_t)> &escreve);

    // The most walks a page carries row by row (44 worlds at stride 1): a page of more would
    // outgrow what a browser's script holds as one string, and what a sweep should hold in
    // memory, so a larger sweep's page carries each swept point's figures over its worlds instead
    // (the rows are in its table).
    static constexpr std::uint64_t maximo_de_linhas = 16000000;
    // The limit in force: maximo_de_linhas unless set otherwise (by the sweep, for its tests).
    static std::uint64_t limite_de_linhas();
    static void limite_de_linhas(std::uint64_t linhas);
    // Whether the page of `p` carries every row (or else each point's figures).
    static bool cabe(const varredura::plano &p) { return p.linhas() <= limite_de_linhas(); }
    // Across patch counts, whether the page carries a map of each count (each as a sweep of that
    // count alone draws it, chosen in the page), and on a page of figures each count's figures:
    // not past 256 counts (a map over its world takes kilobytes even of one point, and a list
    // of more is no way to choose), nor past a bound on counts times points (the maps' memory while
    // the rows come, and the page's size), where it shows one map of every world.
    static constexpr std::uint64_t maximo_de_contagens = 256;
    static constexpr std::uint64_t maximo_de_pontos_das_contagens = std::uint64_t{1} << 22;
    static constexpr std::uint64_t maximo_de_figuras_das_contagens = std::uint64_t{1} << 20;
    static bool mapa_por_contagem(const varredura::plano &p);

    // The page's rows packed as they come, in row order, and the parts made from them with the
    // map's scale and the run's summary. For a sweep the page cannot carry row by row, each
    // point's figures instead, in memory bounded by the points, however many worlds there are.
    class acumulador {
      public:
        explicit acumulador(const varredura::plano &p);
        // False with the reason in `erro` for a walk it cannot pack.
        bool recebe(std::uint64_t linha, const caminhada::desfecho &d, std::string &erro);
        // The parts, the rows kept given away into them (called once).
        partes parte(const mapa::escala &e, const tabela_varredura::resumo &r);
        // The file a page of per-point figures names as holding the rows ("sweep.csv" unless
        // told; empty when the sweep kept no table).
        void tabela(const std::string &nome) { tabela_ = nome; }
        // With several rules, the table of the rules compared (comparacao::html), which the page
        // shows under the map (the map and the rows being the first rule's).
        void comparacao(std::string html) { comparacao_ = std::move(html); }
        // The chart's x axis (the patch count unless told).
        void eixo(grafico_manchas::eixo_x e) { eixo_ = e; }
        bool por_ponto() const { return por_ponto_; }
        // Once every row is in, and before parte(): how many counts' maps the page carries (0
        // without a map a count), and count `c`'s map drawn now, each count's on any thread, so
        // that they can be drawn side by side; parte() draws those not drawn yet. Throws
        // std::runtime_error when libpng fails.
        std::size_t mapas() const { return por_contagem_ ? mapas_.size() : 0; }
        void desenha_mapa(std::size_t c);

      private:
        // One swept point over all its worlds: how its walks ended, and its arrivals' fewest,
        // most and total steps (the total, for their mean, and no median: that would need every
        // arrival's steps kept, which grows with the worlds).
        struct figura {
            std::uint64_t chegaram = 0;
            std::uint64_t pararam = 0;
            std::uint64_t ciclaram = 0;
            std::uint64_t soma = 0;
            std::uint32_t menor = 0;
            std::uint32_t maior = 0;
        };
        // Each count's map as the page's data, the maps' figures given away.
        std::string mapas_das_contagens();

        varredura::plano p_;
        // The next row expected, its world and point stepped from the last row's.
        varredura::plano::cursor cursor_;
        bool por_ponto_;
        std::uint64_t linhas_ = 0;
        std::string bruto_;
        std::size_t usados_ = 0;      // bytes of bruto_ holding records; the rest is room
        std::vector<figura> figuras_; // by point, or by count and point
        // Each count's plan and its map's figures, when the page carries a map a count.
        bool por_contagem_ = false;
        std::vector<varredura::plano> planos_;
        std::vector<std::unique_ptr<mapa::acumulador>> mapas_;
        std::vector<std::string> pngs_; // each count's map once drawn
        std::vector<mapa::escala> escalas_;
        std::string tabela_ = "sweep.csv";
        std::string comparacao_;
        grafico_manchas::eixo_x eixo_ = grafico_manchas::eixo_x::manchas;
        // Across patch counts, the chart's figures (bounded by each count's distinct values).
        std::unique_ptr<grafico_manchas::acumulador> grafico_;
    };
};

#endif

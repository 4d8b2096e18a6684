// The sweep's figures: what its rows leave for the map, the page, the chart and the summary,
// taken in on a thread of its own as the blocks are handed over, and those files made in the
// background from them while the table is finished.
#ifndef QUELVANOS_FIGURAS_H
#define QUELVANOS_FIGURAS_H

#include "caminhadas_em_fios.h"
#include "comparacao.h"
#include "fios.h"
#include "grafico_manchas.h"
#include "mapa.h"
#include "pagina_varredura.h"
#include "tabela_varredura.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// What the rows of a sweep leave for the files and the summary, taken block by block as they are
// walked (and the table written) or read again from a table: the map's and the page's
// accumulators and the ends' counts. The map, the page and the chart are the baseline's, the
// first rule's (q.so_a_regra(0), the rows of `q` by that rule); the counts are each rule's.
struct acumuladores {
    // `mundos` keeps each world's figures, for the chart and summary.csv (the baseline's);
    // `compara`: the rules compared (a whole sweep of more than one rule).
    acumuladores(const varredura::plano &q, bool desenha, bool com_pagina, bool mundos,
                 bool compara = false);
    void recebe(const caminhadas_em_fios::bloco &b);
    // The summary of every walk, with the intervals of its worlds' means when they are several
    // worlds of one patch count.
    tabela_varredura::resumo resumo() const;

    std::unique_ptr<mapa::acumulador> mapa_;
    std::unique_ptr<pagina_varredura::acumulador> pagina_;
    // Each rule's, in the plan's order.
    std::vector<tabela_varredura::contagem> conta_;
    // Across patch counts, the chart's figures (bounded by each count's distinct values); the
    // baseline's.
    std::unique_ptr<grafico_manchas::acumulador> grafico_;
    // With several rules, the rules compared.
    std::unique_ptr<comparacao> compara_;
    std::uint64_t pontos_;
    std::size_t regras_;
    // The walks that arrive at neighbouring counts, for summary.csv (the baseline's).
    std::unique_ptr<grafico_manchas::pares> pares_;
    // With several rules, the same for each rule after the baseline, for summary.csv's rows of
    // each rule.
    std::vector<std::unique_ptr<grafico_manchas::acumulador>> outros_graficos_;
    std::vector<std::unique_ptr<grafico_manchas::pares>> outros_pares_;
    std::vector<std::string> campos_das_regras_;
    // summary.csv: one row per count, or with several rules per count and rule.
    std::string sumario_csv() const;
    bool uma_contagem_;
    std::string erro_;
};

// What the files after the table are made of: the map drawn and encoded as PNG, the page's parts
// and the chart. The map's rows are drawn and compressed on a thread of its own while the walks
// still run, as the rows that settle them come in; the page's parts and the chart need the whole
// sweep, so each starts on a thread of its own as soon as the last row is in, while the table
// is finished, flushed and synced. A file's writer then only waits for its part. Where the
// system starts no thread, the part is made when it is asked for.
class arquivos_em_preparo {
  public:
    arquivos_em_preparo(const varredura::plano &q, const acumuladores &c, bool desenha,
                        bool grafico);
    ~arquivos_em_preparo();
    arquivos_em_preparo(const arquivos_em_preparo &) = delete;
    arquivos_em_preparo &operator=(const arquivos_em_preparo &) = delete;

    // After each block taken in (on the thread that takes them): the map's rows it settles.
    void recebeu();
    // Once every row is in (again and again, it starts them only once).
    void comeca();
    // The map's PNG bytes; false with the reason in `erro` when libpng failed. Rethrows what
    // its making threw.
    bool png(const std::string *&bytes, std::string &erro);
    const pagina_varredura::partes &pagina();
    const std::string &svg();
    // The chart's x axis (the patch count unless told), before the parts start.
    void eixo(grafico_manchas::eixo_x e) { eixo_ = e; }

  private:
    void espera(fios::parte &p);
    void faz_mapa();
    // The map's picture once every row is in, its rows drawn ahead of their compression.
    void termina_mapa(mapa::png_aos_poucos &png, const mapa::escala &escala,
                      std::uint64_t recebidas, const varredura::mundo *mundo, bool aos_poucos);
    void faz_pagina();

    const varredura::plano &q_;
    const acumuladores &c_;
    bool desenha_;
    bool grafico_;
    grafico_manchas::eixo_x eixo_ = grafico_manchas::eixo_x::manchas;
    bool comecou_ = false;
    // What the map's thread is told: the rows in so far and their scale, whether they are all
    // in, whether to stop (the run ends before its files are made).
    std::mutex m_;
    std::condition_variable novidade_;
    mapa::escala escala_;
    std::uint64_t recebidas_ = 0;
    std::uint64_t novas_ = 0;
    bool todas_ = false;
    bool parar_ = false;
    std::string png_;
    std::string erro_png_;
    pagina_varredura::partes pagina_;
    std::string svg_;
    // The map, the page and the chart; last, so that their threads are joined before anything
    // they write goes.
    fios::parte partes_[3];
};

// The blocks' figures taken in (acumuladores::recebe, then arquivos_em_preparo::recebeu, and the
// rest started after the last row) on a thread of their own, in the order the blocks are handed
// over, while the thread that hands them over writes the table: one thread doing both held the
// walks back, which may run only so far ahead of what has been handed over. Where the system
// starts no thread, each block is taken in as it comes.
class fio_dos_acumuladores {
  public:
    fio_dos_acumuladores(acumuladores &c, arquivos_em_preparo &resto, std::uint64_t fim);
    ~fio_dos_acumuladores();
    fio_dos_acumuladores(const fio_dos_acumuladores &) = delete;
    fio_dos_acumuladores &operator=(const fio_dos_acumuladores &) = delete;

    // A block handed over (its rows are copied: the block itself goes back to the walks).
    void recebe(const caminhadas_em_fios::bloco &b);
    // Once every block is handed over: waits until all are taken in, and raises what taking
    // them in raised.
    void termina();

  private:
    // Enough to ride out the hand-over's unevenness; each holds one block's ends.
    static constexpr std::size_t kLugares = 8;

    void toma(const caminhadas_em_fios::bloco &b);
    void para();
    void colhe();

    acumuladores &c_;
    arquivos_em_preparo &resto_;
    std::uint64_t fim_;
    std::mutex m_;
    std::condition_variable pronto_, vaga_;
    caminhadas_em_fios::bloco lugares_[kLugares];
    caminhadas_em_fios::bloco b_;
    std::size_t primeiro_ = 0, n_ = 0;
    bool parar_ = false, acabou_ = false;
    std::exception_ptr erro_;
    // Last, so that it is joined before anything it touches goes.
    fios::parte fio_;
};

#endif

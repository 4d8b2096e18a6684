// The sweep's figures taken in block by block, and its map, page and chart made from them.
#include "figuras.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <utility>

namespace {

// The map's side in pixels.
constexpr int kLado = 600;

} // namespace

acumuladores::acumuladores(const varredura::plano &q, bool desenha, bool com_pagina, bool mundos,
                           bool compara)
    : mapa_(desenha ? std::make_unique<mapa::acumulador>(q.so_a_regra(0)) : nullptr),
      pagina_(com_pagina ? std::make_unique<pagina_varredura::acumulador>(q.so_a_regra(0))
                         : nullptr),
      conta_(q.regras()),
      grafico_(mundos ? std::make_unique<grafico_manchas::acumulador>(q.so_a_regra(0)) : nullptr),
      compara_(compara ? std::make_unique<comparacao>(q) : nullptr), pontos_(q.pontos()),
      regras_(q.regras()),
      pares_(mundos ? std::make_unique<grafico_manchas::pares>(q.so_a_regra(0)) : nullptr),
      uma_contagem_(q.contagens() == 1) {
    if (!mundos || regras_ < 2) return;
    // Each rule's pairs keep one count's steps twice, 8 bytes a walk: with several rules the
    // bound of one rule's walks a count holds for them all, or none is paired.
    const bool com_pares =
        q.sementes() * q.pontos() * regras_ <= grafico_manchas::pares::kMaximoDeLinhas;
    if (!com_pares) pares_.reset();
    for (std::size_t j = 0; j < regras_; j++) {
        const varredura::plano so = q.so_a_regra(j);
        campos_das_regras_.push_back(tabela_varredura::campo_da_regra(so.regra));
        if (j == 0) continue;
        outros_graficos_.push_back(std::make_unique<grafico_manchas::acumulador>(so, *grafico_));
        outros_pares_.push_back(com_pares ? std::make_unique<grafico_manchas::pares>(so) : nullptr);
    }
}

std::string acumuladores::sumario_csv() const {
    if (outros_graficos_.empty()) return grafico_->sumario_csv(pares_.get());
    std::vector<grafico_manchas::da_regra> r{
        grafico_->da_regra(campos_das_regras_[0], pares_.get())};
    for (std::size_t j = 0; j < outros_graficos_.size(); j++)
        r.push_back(
            outros_graficos_[j]->da_regra(campos_das_regras_[j + 1], outros_pares_[j].get()));
    return grafico_manchas::sumario_csv(r);
}

tabela_varredura::resumo acumuladores::resumo() const {
    tabela_varredura::resumo r = conta_[0].total();
    // Across counts the worlds are not one sample: each count's intervals are in summary.csv.
    if (uma_contagem_ && grafico_ != nullptr) {
        bool percentis = false;
        const std::vector<grafico_manchas::contagem> cs = grafico_->resume(percentis);
        if (!cs.empty()) r.intervalos = grafico_manchas::intervalos(cs.front());
    }
    return r;
}

void acumuladores::recebe(const caminhadas_em_fios::bloco &b) {
    for (std::size_t i = 0; i < b.fins.size(); i++) {
        const caminhada::desfecho &d = b.fins[i];
        std::uint64_t linha = b.primeira + i;
        if (compara_ != nullptr) compara_->recebe(linha, d);
        if (regras_ > 1) {
            // The row as the baseline's plan numbers it, when it is the baseline's.
            const std::uint64_t vez = linha / pontos_;
            const std::size_t j = static_cast<std::size_t>(vez % regras_);
            conta_[j].conta(d);
            linha = vez / regras_ * pontos_ + linha % pontos_;
            // Another rule's row goes only into its own rows of summary.csv: the map, the page
            // and the chart are the baseline's.
            if (j != 0) {
                if (!outros_graficos_.empty()) {
                    outros_graficos_[j - 1]->recebe(linha, d);
                    if (outros_pares_[j - 1] != nullptr) outros_pares_[j - 1]->recebe(linha, d);
                }
                continue;
            }
        } else {
            conta_[0].conta(d);
        }
        if (grafico_ != nullptr) grafico_->recebe(linha, d);
        if (pares_ != nullptr) pares_->recebe(linha, d);
        if (mapa_ == nullptr) continue;
        mapa_->recebe(linha, d);
        if (pagina_ != nullptr && erro_.empty()) pagina_->recebe(linha, d, erro_);
    }
}

arquivos_em_preparo::arquivos_em_preparo(const varredura::plano &q, const acumuladores &c,
                                         bool desenha, bool grafico)
    : q_(q), c_(c), desenha_(desenha), grafico_(grafico) {
    if (desenha_) partes_[0].inicia([this] { faz_mapa(); });
}

arquivos_em_preparo::~arquivos_em_preparo() {
    // The parts' threads are joined next, as the last members go.
    const std::lock_guard<std::mutex> trava(m_);
    parar_ = true;
    novidade_.notify_all();
}

void arquivos_em_preparo::recebeu() {
    if (!desenha_) return;
    const std::lock_guard<std::mutex> trava(m_);
    escala_ = c_.mapa_->escala_();
    recebidas_ = c_.mapa_->recebidas();
    novas_++;
    novidade_.notify_all();
}

void arquivos_em_preparo::comeca() {
    if (comecou_) return;
    comecou_ = true;
    if (desenha_) {
        const std::lock_guard<std::mutex> trava(m_);
        escala_ = c_.mapa_->escala_();
        recebidas_ = c_.mapa_->recebidas();
        todas_ = true;
        novidade_.notify_all();
    }
    if (desenha_) partes_[1].inicia([this] { faz_pagina(); });
    if (grafico_) partes_[2].inicia([this] { svg_ = c_.grafico_->svg(eixo_); });
}

bool arquivos_em_preparo::png(const std::string *&bytes, std::string &erro) {
    espera(partes_[0]);
    bytes = &png_;
    erro = erro_png_;
    return erro_png_.empty();
}

const pagina_varredura::partes &arquivos_em_preparo::pagina() {
    espera(partes_[1]);
    return pagina_;
}

const std::string &arquivos_em_preparo::svg() {
    espera(partes_[2]);
    return svg_;
}

void arquivos_em_preparo::espera(fios::parte &p) {
    comeca();
    p.espera();
}

void arquivos_em_preparo::faz_mapa() {
    std::unique_ptr<varredura::mundo> mundo;
    if (q_.mundos() == 1) mundo = std::make_unique<varredura::mundo>(q_.semente_a, q_.manchas_a);
    mapa::png_aos_poucos png(q_, *c_.mapa_, mundo.get());
    // Rows of several worlds are settled by the last world's rows and keep their colours;
    // those of one world take theirs from its fewest and most steps, which the last rows of
    // a sweep often change (its far targets' walks are its longest), so they wait for all.
    const bool aos_poucos = q_.mundos() > 1;
    std::unique_lock<std::mutex> trava(m_);
    std::uint64_t vistas = 0;
    for (;;) {
        novidade_.wait(trava, [&] { return parar_ || todas_ || (aos_poucos && novas_ != vistas); });
        if (parar_) return;
        vistas = novas_;
        const mapa::escala escala = escala_;
        const std::uint64_t recebidas = recebidas_;
        const bool todas = todas_;
        trava.unlock();
        if (todas) {
            termina_mapa(png, escala, recebidas, mundo.get(), aos_poucos);
            return;
        }
        std::string erro;
        if (!png.avanca(escala, recebidas, erro)) {
            erro_png_ = erro.empty() ? "libpng failed" : erro;
            return;
        }
        trava.lock();
    }
}

void arquivos_em_preparo::termina_mapa(mapa::png_aos_poucos &png, const mapa::escala &escala,
                                       std::uint64_t recebidas, const varredura::mundo *mundo,
                                       bool aos_poucos) {
    // What the picture says of itself: the whole sweep's scale and counts.
    const std::string resumo = c_.resumo().texto();
    // One world's rows, all still to do, are drawn on a thread of their own a little ahead of
    // their compression, which takes several times as long.
    std::vector<std::uint8_t> rgb;
    std::atomic<int> desenhadas{0};
    mapa::png_aos_poucos::fonte linhas;
    fios::parte desenho;
    if (!aos_poucos) {
        rgb.resize(static_cast<std::size_t>(kLado) * kLado * 3);
        desenho.inicia([&] {
            for (int y = 0; y < kLado; y++) {
                mapa::desenha_linha(q_, *c_.mapa_, escala, recebidas, mundo, y,
                                    &rgb[static_cast<std::size_t>(y) * kLado * 3]);
                desenhadas.store(y + 1, std::memory_order_release);
            }
        });
        // Where no thread starts, they are drawn by the thread that compresses them.
        if (desenho.em_fio())
            linhas = [&](int y) {
                while (desenhadas.load(std::memory_order_acquire) <= y)
                    std::this_thread::yield();
                return &rgb[static_cast<std::size_t>(y) * kLado * 3];
            };
    }
    std::string erro;
    if (!png.termina(escala, recebidas, mapa::textos_de(q_, escala, resumo), png_, erro, linhas))
        erro_png_ = erro.empty() ? "libpng failed" : erro;
}

void arquivos_em_preparo::faz_pagina() {
    // A row the page could not pack leaves the page unmade: its writer says why.
    if (!c_.erro_.empty()) return;
    if (c_.compara_ != nullptr) c_.pagina_->comparacao(comparacao::html(c_.compara_->resume()));
    // Across patch counts the counts' maps, drawn side by side (one after another they took a
    // third of a study's time past its walks).
    const std::size_t mapas = c_.pagina_->mapas();
    const std::size_t n = std::min<std::size_t>(mapas, 8);
    if (n > 1) {
        const std::unique_ptr<fios::parte[]> em(new fios::parte[n]);
        for (std::size_t i = 0; i < n; i++)
            em[i].inicia([this, i, n, mapas] {
                for (std::size_t k = i; k < mapas; k += n)
                    c_.pagina_->desenha_mapa(k);
            });
        for (std::size_t i = 0; i < n; i++)
            em[i].espera();
    }
    pagina_ = c_.pagina_->parte(c_.mapa_->escala_(), c_.resumo());
}

fio_dos_acumuladores::fio_dos_acumuladores(acumuladores &c, arquivos_em_preparo &resto,
                                           std::uint64_t fim)
    : c_(c), resto_(resto), fim_(fim) {
    // Room for the largest block, taken before the walks start: once their threads have
    // taken what a limit on the address space leaves, nothing more may be there to take.
    for (caminhadas_em_fios::bloco &l : lugares_)
        l.fins.reserve(caminhadas_em_fios::linhas_por_bloco);
    b_.fins.reserve(caminhadas_em_fios::linhas_por_bloco);
    fio_.inicia([this] { colhe(); });
}

fio_dos_acumuladores::~fio_dos_acumuladores() {
    para();
}

void fio_dos_acumuladores::recebe(const caminhadas_em_fios::bloco &b) {
    if (!fio_.em_fio()) {
        toma(b);
        return;
    }
    std::unique_lock<std::mutex> trava(m_);
    vaga_.wait(trava, [&] { return parar_ || erro_ != nullptr || n_ < kLugares; });
    if (erro_ != nullptr) std::rethrow_exception(erro_);
    if (parar_) return;
    caminhadas_em_fios::bloco &l = lugares_[(primeiro_ + n_) % kLugares];
    l.primeira = b.primeira;
    l.fins.assign(b.fins.begin(), b.fins.end());
    n_++;
    pronto_.notify_all();
}

void fio_dos_acumuladores::termina() {
    if (fio_.em_fio()) {
        {
            std::unique_lock<std::mutex> trava(m_);
            acabou_ = true;
            pronto_.notify_all();
        }
        fio_.espera();
    }
    if (erro_ != nullptr) std::rethrow_exception(erro_);
}

void fio_dos_acumuladores::toma(const caminhadas_em_fios::bloco &b) {
    c_.recebe(b);
    resto_.recebeu();
    if (b.primeira + b.fins.size() == fim_) resto_.comeca();
}

void fio_dos_acumuladores::para() {
    const std::lock_guard<std::mutex> trava(m_);
    parar_ = true;
    pronto_.notify_all();
    vaga_.notify_all();
}

void fio_dos_acumuladores::colhe() {
    try {
        for (;;) {
            {
                std::unique_lock<std::mutex> trava(m_);
                pronto_.wait(trava, [&] { return parar_ || acabou_ || n_ > 0; });
                if (n_ == 0) return;
                if (parar_) return;
                // Taken out of its place while it is taken in: no other thread touches it.
                std::swap(b_, lugares_[primeiro_]);
            }
            toma(b_);
            const std::lock_guard<std::mutex> trava(m_);
            primeiro_ = (primeiro_ + 1) % kLugares;
            n_--;
            vaga_.notify_all();
        }
    } catch (...) {
        const std::lock_guard<std::mutex> trava(m_);
        erro_ = std::current_exception();
        vaga_.notify_all();
    }
}

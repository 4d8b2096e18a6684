// Threads started together behind one gate, the work they could not take left to the caller.
#include "fios.h"

#include "escrita.h"
#include "mensagens.h"

#include <cstdio>
#include <memory>
#include <system_error>

#include <sys/mman.h>

namespace {

// What a limit on the address space must leave for the work once the threads' stacks are in.
const std::size_t kReserva = std::size_t{32} << 20;

} // namespace

fios::fios(unsigned quantos, const std::function<void()> &corpo) {
    // The gate: shared with the threads, which may outlive nothing here but wait on it first.
    struct portao {
        std::mutex m;
        std::condition_variable aberto;
        bool partiu = false;
        bool desistiu = false; // the group was not made: its threads end without the work
    };
    const auto p = std::make_shared<portao>();
    fios_.reserve(quantos);
    void *reserva = quantos > 1 ? mmap(nullptr, kReserva, PROT_NONE,
                                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0)
                                : MAP_FAILED;
    auto abre = [&](bool desiste) {
        if (reserva != MAP_FAILED) munmap(reserva, kReserva);
        reserva = MAP_FAILED;
        const std::lock_guard<std::mutex> trava(p->m);
        p->partiu = true;
        p->desistiu = desiste;
        p->aberto.notify_all();
    };
    try {
        for (unsigned t = 0; t < quantos; t++) {
            try {
                fios_.push_back(escrita::fio([p, corpo] {
                    {
                        std::unique_lock<std::mutex> trava(p->m);
                        p->aberto.wait(trava, [&] { return p->partiu; });
                        if (p->desistiu) return;
                    }
                    corpo();
                }));
            } catch (const std::system_error &) {
                break;
            }
        }
    } catch (...) {
        // No memory for the next thread: those started end at once.
        abre(true);
        junta();
        throw;
    }
    abre(false);
}

fios::~fios() {
    junta();
}

void fios::junta() {
    for (std::thread &t : fios_)
        if (t.joinable()) t.join();
}

void fios::avisa_se_faltaram(unsigned pedidas, unsigned rodaram) {
    if (rodaram >= pedidas) return;
    std::fprintf(stderr, "%s: %u threads asked for, %u could start: the sweep ran on %u\n",
                 mensagens::programa().c_str(), pedidas, rodaram, rodaram);
}

fios::parte::~parte() {
    if (fio_.joinable()) fio_.join();
}

void fios::parte::inicia(std::function<void()> corpo) {
    corpo_ = [this, corpo = std::move(corpo)] {
        try {
            corpo();
        } catch (...) {
            erro_ = std::current_exception();
        }
    };
    try {
        fio_ = escrita::fio(corpo_);
    } catch (const std::system_error &) {
        // Made on the thread that waits for it.
    }
}

void fios::parte::espera() {
    if (!feita_) {
        if (fio_.joinable()) {
            fio_.join();
        } else if (corpo_) {
            corpo_();
        }
        feita_ = true;
    }
    if (erro_ != nullptr) std::rethrow_exception(erro_);
}

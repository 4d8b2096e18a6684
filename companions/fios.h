// The one way the companions run threads: a group started at once, blocks claimed by whichever
// thread is free and handed over in order, work of its own in the background; each falls back to
// the calling thread when the system starts fewer threads or none.
#ifndef QUELVANOS_FIOS_H
#define QUELVANOS_FIOS_H

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

class fios {
  public:
    // Up to `quantos` threads running `corpo`, each started by escrita::fio (the stopping signals
    // held back); none runs `corpo` before every one that will start has started. Threads the
    // system will not start (a memory limit, a cap on processes) are left out: the group is
    // those that did. Under a limit on the address space, threads start until their stacks have
    // taken what the limit leaves, and nothing would be left for the work: so room is held back
    // while they start, and given back before any of them runs.
    fios(unsigned quantos, const std::function<void()> &corpo);
    // Joins them.
    ~fios();
    fios(const fios &) = delete;
    fios &operator=(const fios &) = delete;

    // How many started (0 when none did).
    unsigned quantos() const { return static_cast<unsigned>(fios_.size()); }
    // Waits for every one to end.
    void junta();

    // Said on standard error, once, when fewer threads than were asked for ran the sweep.
    static void avisa_se_faltaram(unsigned pedidas, unsigned rodaram);

    // Blocks 0 to `blocos` - 1 made on `tarefas` threads, each taking the next block when it is
    // free (`faz(oficina, k, bloco)`, with a workshop of the thread's own), and handed to
    // `entrega(bloco)` on the calling thread in their order. The threads make only so many blocks
    // ahead of the one handed over next, so memory does not grow with the blocks; each slot of
    // that window holds one block, swapped in and out, so blocks' buffers go round. `espera` is
    // called on the calling thread every 100 ms it waits. When no thread starts, the calling
    // thread makes each block itself. An exception from `faz` or `entrega` stops every thread
    // and goes on to the caller. Returns how many threads made the blocks (1 for the caller).
    template <class Oficina, class Bloco, class Faz, class Entrega, class Espera>
    static unsigned em_ordem(unsigned tarefas, std::uint64_t blocos, const Faz &faz,
                             const Entrega &entrega, const Espera &espera);

    // A piece of work begun on a thread of its own, or made by the first thread that waits for
    // it when the system starts none. What it throws is thrown again to each that waits.
    class parte {
      public:
        parte() = default;
        // Joins its thread.
        ~parte();
        parte(const parte &) = delete;
        parte &operator=(const parte &) = delete;

        void inicia(std::function<void()> corpo);
        // Whether it runs on a thread of its own.
        bool em_fio() const { return fio_.joinable(); }
        // Once it is done: joined, or made here the first time.
        void espera();

      private:
        std::function<void()> corpo_;
        std::thread fio_;
        std::exception_ptr erro_;
        bool feita_ = false;
    };

  private:
    std::vector<std::thread> fios_;
};

template <class Oficina, class Bloco, class Faz, class Entrega, class Espera>
unsigned fios::em_ordem(unsigned tarefas, std::uint64_t blocos, const Faz &faz,
                        const Entrega &entrega, const Espera &espera) {
    std::atomic<std::uint64_t> proximo{0};
    std::atomic<bool> parar{false};
    std::mutex m;
    std::condition_variable pronto;
    std::condition_variable vaga;
    std::uint64_t entregues = 0;
    std::size_t terminadas = 0;
    std::exception_ptr erro;
    struct lugar {
        bool cheio = false;
        Bloco b;
    };
    std::vector<lugar> janela(std::max<std::size_t>(4, 4 * static_cast<std::size_t>(tarefas)));

    auto trabalha = [&] {
        try {
            Oficina o;
            Bloco b;
            while (!parar.load(std::memory_order_relaxed)) {
                const std::uint64_t k = proximo.fetch_add(1);
                if (k >= blocos) break;
                {
                    // Not more than the window ahead of what has been handed over.
                    std::unique_lock<std::mutex> trava(m);
                    vaga.wait(trava, [&] { return parar || k < entregues + janela.size(); });
                    if (parar) break;
                }
                faz(o, k, b);
                const std::lock_guard<std::mutex> trava(m);
                lugar &l = janela[k % janela.size()];
                std::swap(l.b, b);
                l.cheio = true;
                pronto.notify_all();
            }
        } catch (...) {
            const std::lock_guard<std::mutex> trava(m);
            if (erro == nullptr) erro = std::current_exception();
            parar = true;
            pronto.notify_all();
            vaga.notify_all();
        }
        const std::lock_guard<std::mutex> trava(m);
        terminadas++;
        pronto.notify_all();
    };
    fios grupo(tarefas, trabalha);
    auto para_tudo = [&] {
        {
            const std::lock_guard<std::mutex> trava(m);
            parar = true;
            vaga.notify_all();
        }
        grupo.junta();
    };

    try {
        Oficina o;
        Bloco b;
        for (std::uint64_t k = 0; k < blocos; k++) {
            if (grupo.quantos() == 0) {
                faz(o, k, b);
            } else {
                std::unique_lock<std::mutex> trava(m);
                lugar &l = janela[k % janela.size()];
                while (!pronto.wait_for(trava, std::chrono::milliseconds(100), [&] {
                    return l.cheio || erro != nullptr || terminadas == grupo.quantos();
                }))
                    espera();
                if (!l.cheio) break;
                std::swap(l.b, b);
                l.cheio = false;
                entregues = k + 1;
                vaga.notify_all();
            }
            entrega(b);
        }
    } catch (...) {
        para_tudo();
        throw;
    }
    para_tudo();
    if (erro != nullptr) std::rethrow_exception(erro);
    return std::max(grupo.quantos(), 1u);
}

#endif

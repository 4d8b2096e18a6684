// The sweep's table as a file of one of its forms, csv, zstd or gzip: its bytes compressed on
// their way in (outputs/entrada_tabela takes them back out of any form).
#ifndef QUELVANOS_TABELA_COMPRIMIDA_H
#define QUELVANOS_TABELA_COMPRIMIDA_H

#include "tabela_varredura.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>
#include <zlib.h>
#include <zstd.h>

// The table's bytes on their way into its file: as they are, or through a zstd or gzip stream
// (one frame or member, as any reader of either takes it).
class saida_da_tabela {
  public:
    enum class forma { csv, zstd, gzip };

    saida_da_tabela(std::FILE *f, forma como);
    ~saida_da_tabela();
    saida_da_tabela(const saida_da_tabela &) = delete;
    saida_da_tabela &operator=(const saida_da_tabela &) = delete;

    // zstd compresses on `n` threads of its own where the library has them (the walks leave
    // the main thread free to feed them; without them one thread does it), as many as the
    // sweep's threads that started, 8 at most; told before the first byte. Their memory is all
    // taken at once then: a trial frame of zeros long enough to keep every worker busy makes
    // zstd allocate each one's context and buffers, which it keeps for the stream, and memory
    // that will not hold them is met with half as many, down to one (the bytes are the same for
    // any number from one up), then none. A number the address space plainly cannot hold is
    // passed over before zstd is asked: libzstd 1.5.4's workers were seen to crash (a lock
    // through a null pointer) when its allocations failed in the middle of the trial.
    void trabalhadores(unsigned n);

    bool escreve(const char *dados, std::size_t n, std::string &erro) {
        return passa(dados, n, false, erro);
    }
    // The end of the stream (the frame's or member's trailer).
    bool termina(std::string &erro) { return passa(nullptr, 0, true, erro); }

  private:
    // Whether a frame of zeros, two jobs a worker and two more (as many as zstd keeps in flight),
    // compresses with `w` workers.
    bool ensaia(std::size_t w);
    // Whether the address space holds half as much again as `w` workers need (each one's stack,
    // context and two jobs, and two jobs more), tried by mapping that much and letting it go.
    static bool cabem(std::size_t w);
    bool grava(const char *dados, std::size_t n, std::string &erro);
    bool passa(const char *dados, std::size_t n, bool fim, std::string &erro);
    bool passa_zstd(const char *dados, std::size_t n, bool fim, std::string &erro);
    bool passa_gzip(const char *dados, std::size_t n, bool fim, std::string &erro);

    static constexpr std::uint64_t kAdianta = 4 << 20;
    std::FILE *f_;
    forma como_;
    std::uint64_t escritos_ = 0;
    std::uint64_t adiantados_ = 0;
    ZSTD_CCtx *z_ = nullptr;
    z_stream g_{};
    bool g_aberto_ = false;
    std::vector<char> buffer_;
};

#endif

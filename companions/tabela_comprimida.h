// The sweep's table as a file of one of its forms, csv, zstd or gzip: its bytes compressed on
// their way in, and taken back out of whichever form a file holds on their way to the reader.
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

    // zstd compresses on up to `tarefas` threads of its own (8 at most).
    saida_da_tabela(std::FILE *f, forma como, unsigned tarefas);
    ~saida_da_tabela();
    saida_da_tabela(const saida_da_tabela &) = delete;
    saida_da_tabela &operator=(const saida_da_tabela &) = delete;

    bool escreve(const char *dados, std::size_t n, std::string &erro) {
        return passa(dados, n, false, erro);
    }
    // The end of the stream (the frame's or member's trailer).
    bool termina(std::string &erro) { return passa(nullptr, 0, true, erro); }

  private:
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

// A table's bytes on their way to the reader: as they are, or out of the zstd frames or gzip
// members --table writes them in (or several one after another, as cat joins them), told apart by
// their first bytes as zstd -dc and gzip -dc tell them. A CSV table begins with its header (or a
// byte-order mark), never with either mark.
class entrada_da_tabela {
  public:
    entrada_da_tabela() : saida_(1 << 17) {}
    ~entrada_da_tabela();
    entrada_da_tabela(const entrada_da_tabela &) = delete;
    entrada_da_tabela &operator=(const entrada_da_tabela &) = delete;

    // The next `n` bytes of the file; false at the reader's first fault or the data's, with the
    // reason in `erro`.
    bool passa(const char *dados, std::size_t n, tabela_varredura::leitura &l, std::string &erro);
    // The end of the file: false when it ends in the middle of a frame or member.
    bool termina(tabela_varredura::leitura &l, std::string &erro);

  private:
    enum class forma { indecisa, csv, zstd, gzip };

    void decide();
    bool passa_guardados(tabela_varredura::leitura &l, std::string &erro);
    bool passa_(const char *dados, std::size_t n, tabela_varredura::leitura &l, std::string &erro);
    bool passa_zstd(const char *dados, std::size_t n, tabela_varredura::leitura &l,
                    std::string &erro);
    bool passa_gzip(const char *dados, std::size_t n, tabela_varredura::leitura &l,
                    std::string &erro);

    forma forma_ = forma::indecisa;
    std::string inicio_; // the first bytes, until they tell the form
    std::vector<char> saida_;
    ZSTD_DCtx *z_ = nullptr;
    z_stream g_{};
    bool g_aberto_ = false;
    bool no_meio_ = false; // inside a frame or member
};

#endif

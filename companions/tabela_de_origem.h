// The table --from draws from, read twice (and copied first when it can be read only once).
#ifndef QUELVANOS_TABELA_DE_ORIGEM_H
#define QUELVANOS_TABELA_DE_ORIGEM_H

#include "caminhada.h"
#include "tabela_varredura.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <sys/stat.h>

// The table --from draws from, read twice and each time a piece at a time, so that no reading
// holds more of it than a row: first through the reader alone, which learns the whole sweep the
// table is (the map, the page and the chart are sized by it) and refuses the table at its first
// fault; then through a new reader, every row handed on in order to what a walked sweep's rows
// feed, so the files are the walked sweep's. Files drawn from a table that changed in between
// would be of neither table, so the second reading must see the very bytes of the first, in a
// file of the same size and modification time. Input that cannot be read twice (a pipe, a FIFO,
// a device) is copied as the first reading goes into a file of no name in the output folder,
// which goes with the process however it ends.
class tabela_de_origem {
  public:
    using recebe = std::function<void(std::uint64_t linha, const caminhada::desfecho &d)>;

    tabela_de_origem(std::string caminho, std::string pasta);
    ~tabela_de_origem();
    tabela_de_origem(const tabela_de_origem &) = delete;
    tabela_de_origem &operator=(const tabela_de_origem &) = delete;

    // A table of random pairs drawn at a distance from a to b (tabela_varredura::leitura::pares).
    void pares(int a, int b) {
        pares_a_ = a;
        pares_b_ = b;
    }

    // The first reading: the sweep the table is, or the run ended with the table's first fault.
    varredura::plano confere(varredura::varia se_um);

    // The second: each row to `r`, in order. The run ends, saying why, when the table is not
    // what the first reading saw; `r` may then have been told rows of another table.
    void percorre(varredura::varia se_um, const recebe &r);

    // Whether the table is a file that can be named (read twice), not a pipe, a FIFO or a
    // device, whose bytes may be those of any file at all, one in the output folder among them.
    bool nomeavel() const { return arquivo_; }
    // The file's own path, as the system has it for the descriptor: /dev/stdin redirected from
    // out/sweep.csv.zst is that file, not "stdin". The path given where it cannot be told.
    std::string caminho_real() const;

  private:
    [[noreturn]] void falha_de_leitura(int erro) const;
    [[noreturn]] void mudou() const;
    // The file as it was when opened: its size the bytes read, its inode and times the same.
    void confere_o_arquivo() const;
    // Writes the piece into the copy, made at the first piece.
    void copia(const char *dados, std::size_t n);
    // Every byte of `fd` from where it stands through `l` (and, in the first reading of input
    // that is read only once, into the copy), with their count and CRC-32. False with the reader's
    // reason in `erro` at the table's first fault.
    bool le(int fd, tabela_varredura::leitura &l, bool primeira, std::uint32_t &crc,
            std::uint64_t &bytes, std::string &erro);

    std::string caminho_;
    std::string pasta_;
    int fd_;
    int copia_ = -1;
    struct stat visto_ {};
    bool arquivo_ = false; // a regular file, which can be read again
    varredura::plano q_;
    std::uint32_t crc_ = 0;
    std::uint64_t bytes_ = 0;
    int pares_a_ = -1, pares_b_ = -1;
};

#endif

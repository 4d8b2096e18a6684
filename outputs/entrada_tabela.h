// A sweep table's bytes as the standard tools read them: plain, or out of zstd frames and gzip
// members one after another, for quelvanos-sweep --from and the explorer alike.
#ifndef QUELVANOS_ENTRADA_TABELA_H
#define QUELVANOS_ENTRADA_TABELA_H

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// Told apart by the first bytes, as zstd -dc and gzip -dc tell them (a CSV table begins with its
// header or a byte-order mark, never with a frame's mark): plain bytes go on as they are; else
// any run of zstd frames (skippable ones too, such as pzstd writes first) and gzip members, in
// any order, as zstd -dc reads them, and after a gzip member zero bytes to the end, the padding
// gzip -dc passes over. Anything else after a frame or a member is refused by the decoder it
// follows, in its own words.
class entrada_tabela {
  public:
    // Takes each piece of the table's text; false, with the reason in `erro`, stops the reading.
    using destino = std::function<bool(const char *dados, std::size_t n, std::string &erro)>;

    explicit entrada_tabela(destino d);
    ~entrada_tabela();
    entrada_tabela(const entrada_tabela &) = delete;
    entrada_tabela &operator=(const entrada_tabela &) = delete;

    // The next `n` bytes of the file; false at the destination's first fault or the data's,
    // with the reason in `erro` (zstd's and zlib's after "zstd: " and "gzip: ").
    bool passa(const char *dados, std::size_t n, std::string &erro);
    // The end of the file: false when it ends in the middle of a frame or member.
    bool termina(std::string &erro);

  private:
    enum class forma { indecisa, csv, zstd, gzip, zeros };
    struct zstd_;
    struct gzip_;

    // Decides what the bytes held back are, once there are enough or the file has ended (false
    // while they cannot tell yet).
    bool decide(bool no_fim);
    bool passa_(const char *dados, std::size_t n, bool no_fim, std::string &erro);
    // Each decodes what it can of the bytes; `usados` is how many were its own, fewer than `n`
    // where its frame or member ended before them.
    bool em_zstd(const char *dados, std::size_t n, std::size_t &usados, std::string &erro);
    bool em_gzip(const char *dados, std::size_t n, std::size_t &usados, std::string &erro);
    void acabou();

    destino destino_;
    forma forma_ = forma::indecisa;
    forma anterior_ = forma::indecisa; // the decoder whose frame or member ended last
    std::string inicio_;               // bytes held back until they tell what follows
    std::vector<char> saida_;
    zstd_ *z_ = nullptr;
    gzip_ *g_ = nullptr;
    bool no_meio_ = false; // inside a frame or member
};

#endif

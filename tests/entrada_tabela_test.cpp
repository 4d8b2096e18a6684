// A table's bytes read as the standard tools read them, fed a byte at a time and all at once:
// frames and members of libzstd's and zlib's own making, many of them in one piece.
#include "entrada_tabela.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>
#include <zlib.h>
#include <zstd.h>

namespace {

std::string zstd_de(const std::string &texto) {
    // ZSTD_compressBound gives the worst-case size, so the one call has room for the whole frame;
    // the string is then cut to the bytes written.
    std::string s(ZSTD_compressBound(texto.size()), '\0');
    s.resize(ZSTD_compress(s.data(), s.size(), texto.data(), texto.size(), 3));
    return s;
}

std::string gzip_de(const std::string &texto) {
    z_stream z{};
    // Window bits 15 plus 16 ask zlib for a gzip header and trailer instead of its own zlib ones.
    EXPECT_EQ(deflateInit2(&z, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY), Z_OK);
    std::string s(deflateBound(&z, static_cast<uLong>(texto.size())) + 32, '\0');
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(texto.data()));
    z.avail_in = static_cast<uInt>(texto.size());
    z.next_out = reinterpret_cast<Bytef *>(s.data());
    z.avail_out = static_cast<uInt>(s.size());
    // All the input and enough output are given up front, so a single Z_FINISH call must end the
    // member; any other result means the bytes are not a whole one.
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    s.resize(z.total_out);
    deflateEnd(&z);
    return s;
}

// A skippable frame, as pzstd writes one before its frames.
std::string saltavel(const std::string &conteudo) {
    // The frame's magic number, lowest byte first; none of its bytes is zero, so the literal is
    // taken whole.
    std::string s = "\x50\x2A\x4D\x18";
    const auto n = static_cast<std::uint32_t>(conteudo.size());
    // The content's length follows in four bytes, lowest first: the 7 bytes of "pzstd's" give 7,
    // 0, 0, 0.
    for (int i = 0; i < 4; i++)
        s.push_back(static_cast<char>((n >> (8 * i)) & 0xFF));
    return s + conteudo;
}

// What the reader gives of `bytes` in pieces of `pedaco` (0: all at once); false with the reason.
bool le(const std::string &bytes, std::size_t pedaco, std::string &texto, std::string &erro) {
    texto.clear();
    entrada_tabela e([&texto](const char *d, std::size_t n, std::string &) {
        texto.append(d, n);
        return true;
    });
    // At least 1, so that the step is not zero for empty input, which then goes straight to
    // `termina`.
    const std::size_t p = pedaco == 0 ? std::max<std::size_t>(1, bytes.size()) : pedaco;
    // The last piece may be shorter: 10 bytes in pieces of 3 go as 3, 3, 3 and 1.
    for (std::size_t i = 0; i < bytes.size(); i += p)
        if (!e.passa(bytes.data() + i, std::min(p, bytes.size() - i), erro)) return false;
    return e.termina(erro);
}

} // namespace

TEST(EntradaTabela, ReadsWhatTheStandardToolsReadInPiecesOfAnySize) {
    std::string tabela = "seed,start_x\n";
    // The rows come to well over 65536 bytes, so even the largest fixed piece splits the plain
    // table.
    for (int i = 0; i < 20000; i++)
        tabela += std::to_string(i) + "," + std::to_string(i * 7 % 600) + "\n";
    // Cut at a byte count, not at a row's end: the two compressed parts join into the table only
    // if nothing is added or lost between them.
    const std::string a = tabela.substr(0, 5000), b = tabela.substr(5000);
    std::string muitos; // a member a line of the first thousand: many in one piece
    std::size_t de = 0;
    for (int k = 0; k < 1000; k++) {
        // One past the newline, so each member holds its line's end; the first is the header, and
        // the zstd frame below starts at row 999.
        const std::size_t fim = tabela.find('\n', de) + 1;
        muitos += gzip_de(tabela.substr(de, fim - de));
        de = fim;
    }
    muitos += zstd_de(tabela.substr(de));
    const struct {
        const char *nome;
        std::string bytes;
    } casos[] = {
        {"plain", tabela},
        {"one zstd frame", zstd_de(tabela)},
        {"a skippable frame, then frames", saltavel("pzstd's") + zstd_de(a) + zstd_de(b)},
        {"a gzip member padded with zeros", gzip_de(tabela) + std::string(4096, '\0')},
        {"zstd then gzip", zstd_de(a) + gzip_de(b)},
        {"gzip then zstd", gzip_de(a) + zstd_de(b)},
        {"a thousand gzip members and a zstd frame", muitos},
    };
    for (const auto &k : casos) {
        for (const std::size_t pedaco :
             {std::size_t{1}, std::size_t{3}, std::size_t{65536}, std::size_t{0}}) {
            std::string texto, erro;
            EXPECT_TRUE(le(k.bytes, pedaco, texto, erro))
                << k.nome << ", " << pedaco << ": " << erro;
            // Compared inside EXPECT_TRUE so that a mismatch does not print two whole tables.
            EXPECT_TRUE(texto == tabela) << k.nome << ", pieces of " << pedaco;
        }
    }
}

TEST(EntradaTabela, RefusesWhatTheStandardToolsRefuseInTheirWords) {
    // Short, yet each compressed form outlasts its cut below: a plain gzip header takes 10 bytes,
    // so 12 stop just inside the compressed data.
    const std::string tabela = "seed,start_x\n1,2\n";
    const struct {
        const char *nome;
        std::string bytes;
        const char *erro;
    } casos[] = {
        {"zeros after a zstd frame", zstd_de(tabela) + std::string(8, '\0'), "zstd: "},
        {"other bytes after a gzip member", gzip_de(tabela) + "junk", "gzip: "},
        {"other bytes after the zeros", gzip_de(tabela) + std::string(8, '\0') + "junk", "gzip: "},
        {"a zstd frame cut short", zstd_de(tabela).substr(0, 10),
         "the zstd data ends in the middle of a frame"},
        {"a gzip member cut short", gzip_de(tabela).substr(0, 12),
         "the gzip data ends in the middle of a member"},
        {"two bytes after a gzip member", gzip_de(tabela) + "ab", "gzip: "},
    };
    for (const auto &k : casos) {
        for (const std::size_t pedaco : {std::size_t{1}, std::size_t{0}}) {
            std::string texto, erro;
            EXPECT_FALSE(le(k.bytes, pedaco, texto, erro)) << k.nome;
            // rfind from position 0 matches only at the start, so `k.erro` is a prefix: after
            // "zstd: " or "gzip: " the rest of the reason is free.
            EXPECT_EQ(erro.rfind(k.erro, 0), 0u) << k.nome << ", " << pedaco << ": " << erro;
        }
    }
}

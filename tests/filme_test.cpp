// The film's frame store: the colour table's limit and frames that change nothing, read back
// with giflib's decoder.
#include "filme.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>
#include <vector>

TEST(Filme, MoreThan256ColoursFailClearly) {
    filme f(16, 16);
    std::vector<std::uint32_t> quadro(256);
    for (std::uint32_t i = 0; i < 256; i++)
        quadro[i] = i * 0x010101u;
    std::string erro;
    ASSERT_TRUE(f.adiciona(quadro, erro)) << erro;
    // The frame still holds just 256 distinct colours, since grey 7 gave way to the new one. It
    // must fail all the same: the table is shared by the film's frames, and the first frame
    // already filled it.
    quadro[7] = 0x123456u; // the 257th colour, in a later frame
    EXPECT_FALSE(f.adiciona(quadro, erro));
    EXPECT_NE(erro.find("256 colours"), std::string::npos) << erro;
}

TEST(Filme, AFrameThatChangesNothingStillCountsAndDecodes) {
    filme f(4, 3);
    std::string erro;
    const std::vector<std::uint32_t> a(12, 0x98FB98u);
    std::vector<std::uint32_t> b = a;
    b[6] = 0x708090u; // (2, 1)
    ASSERT_TRUE(f.adiciona(a, erro));
    ASSERT_TRUE(f.adiciona(b, erro));
    ASSERT_TRUE(f.adiciona(b, erro));
    EXPECT_EQ(f.quadros(), 3u);
    // The process id keeps test runs going side by side from writing over each other's file.
    const std::string caminho =
        ::testing::TempDir() + "quelvanos_filme_" + std::to_string(getpid()) + ".gif";
    std::FILE *arquivo = std::fopen(caminho.c_str(), "wb");
    ASSERT_NE(arquivo, nullptr);
    // The 3 is the scale, so 4 x 3 cells come out as 12 x 9 pixels; the 40 is read back below as
    // the last frame's delay.
    ASSERT_TRUE(f.grava(arquivo, 5, 40, 3, erro)) << erro;
    // Closing flushes the stream; the decoder opens the file by path and could otherwise find it
    // cut short.
    ASSERT_EQ(std::fclose(arquivo), 0);
    int codigo = 0;
    GifFileType *g = DGifOpenFileName(caminho.c_str(), &codigo);
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(DGifSlurp(g), GIF_OK);
    EXPECT_EQ(g->SWidth, 12);
    EXPECT_EQ(g->SHeight, 9);
    ASSERT_EQ(g->ImageCount, 3);
    // Cell 6 in rows of 4 is column 2, row 1; at scale 3 its rectangle starts at (6, 3) and
    // measures 3 x 3.
    const GifImageDesc &segundo = g->SavedImages[1].ImageDesc;
    EXPECT_EQ((std::vector<int>{segundo.Left, segundo.Top, segundo.Width, segundo.Height}),
              (std::vector<int>{6, 3, 3, 3}))
        << "the changed cell, scaled";
    const GifImageDesc &terceiro = g->SavedImages[2].ImageDesc;
    EXPECT_EQ(terceiro.Width * terceiro.Height, 9) << "one unchanged cell stands for the frame";
    GraphicsControlBlock gcb{};
    DGifSavedExtensionToGCB(g, 2, &gcb);
    EXPECT_EQ(gcb.DelayTime, 40);
    DGifCloseFile(g, &codigo);
    std::remove(caminho.c_str());
}

// sweep.png written by the map and read back by libpng's decoder: each swept point's square in the
// colour of its end, over the world faintly for one world, the share of arrivals for several, and
// the fixed point ringed.
#include "mapa.h"
#include "picture.h"
#include "tabela_varredura.h"
#include "varredura.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <unistd.h>

namespace {

using f = caminhada::fim;

Picture volta(const std::vector<std::uint8_t> &rgb) {
    std::string png, erro;
    EXPECT_TRUE(mapa::png(rgb, png, erro)) << erro;
    const std::string arquivo =
        ::testing::TempDir() + "quelvanos_mapa_" + std::to_string(getpid()) + ".png";
    std::ofstream(arquivo, std::ios::binary) << png;
    Picture p = read_png(arquivo);
    std::remove(arquivo.c_str());
    return p;
}

std::string cor(const std::uint8_t *p) {
    return std::to_string(p[0]) + "," + std::to_string(p[1]) + "," + std::to_string(p[2]);
}

bool no_anel(int x, int y, int fx, int fy) {
    return std::max(std::abs(x - fx), std::abs(y - fy)) <= 8;
}

} // namespace

TEST(Mapa, OneWorldShadesArrivalsByStepsAndShowsTheWorldUnderneath) {
    tabela_varredura::plano p;
    p.passo = 200; // targets 0, 200, 400 on each axis: squares of 200 x 200
    p.semente_a = p.semente_b = 87;
    p.xi = 250; // the start inside the middle square
    p.yi = 250;
    const std::vector<caminhada::desfecho> r = {
        {f::chegou, 10, 0, 0, 0}, {f::chegou, 30, 0, 0, 0}, {f::chegou, 20, 0, 0, 0},
        {f::parou, 5, 0, 0, 0},   {f::ciclo, 8, 0, 0, 2},   {f::chegou, 11, 0, 0, 0},
        {f::chegou, 29, 0, 0, 0}, {f::parou, 0, 0, 0, 0},   {f::ciclo, 1, 0, 0, 4},
    };
    const varredura::mundo m(87);
    const Picture img = volta(mapa::desenha(p, r, &m));
    ASSERT_EQ(img.w, 600);
    ASSERT_EQ(img.h, 600);
    // The fewest steps take viridis' first entry, the most its last, the rest in between.
    const std::uint8_t *esperadas[9] = {mapa::viridis[0],   mapa::viridis[255], mapa::viridis[128],
                                        mapa::cor_parou,    mapa::cor_ciclo,    mapa::viridis[13],
                                        mapa::viridis[242], mapa::cor_parou,    mapa::cor_ciclo};
    int sombras_diferentes = 0;
    for (int k = 0; k < 9; k++) {
        const int x0 = (k % 3) * 200;
        const int y0 = (k / 3) * 200;
        std::string primeira;
        for (int y = y0; y < y0 + 200; y += 3) {
            for (int x = x0; x < x0 + 200; x += 3) {
                if (no_anel(x, y, p.xi, p.yi)) continue;
                // Four parts the end's colour to one part the world's shade of grey, white on
                // bare ground and the start's cleared square.
                const bool limpo = x >= 235 && x < 265 && y >= 235 && y < 265;
                const int v = limpo ? 1 : m.vegetacao(x, y);
                const int sombra = 255 - (v - 1) * 20;
                const std::uint8_t *c = esperadas[k];
                const std::uint8_t e[3] = {static_cast<std::uint8_t>((c[0] * 4 + sombra) / 5),
                                           static_cast<std::uint8_t>((c[1] * 4 + sombra) / 5),
                                           static_cast<std::uint8_t>((c[2] * 4 + sombra) / 5)};
                ASSERT_EQ(cor(img.at(x, y)), cor(e)) << "point " << k << " at " << x << "," << y;
                if (primeira.empty()) primeira = cor(e);
                if (cor(e) != primeira) sombras_diferentes++;
            }
        }
    }
    // The world's patches do show through.
    EXPECT_GT(sombras_diferentes, 1000);
}

TEST(Mapa, SeveralWorldsShowTheShareOfArrivalsAndTheFixedTargetIsRinged) {
    tabela_varredura::plano p;
    p.o_que = tabela_varredura::varia::partida;
    p.passo = 300; // starts 0 and 300 on each axis
    p.semente_a = 1;
    p.semente_b = 4;
    p.xf = 599; // a target in the corner: its ring is cut by the edges
    p.yf = 599;
    // Point 0 arrives in every world, point 1 in none, point 2 in two, point 3 in one.
    const f fins[4][4] = {{f::chegou, f::chegou, f::chegou, f::chegou},
                          {f::parou, f::ciclo, f::parou, f::ciclo},
                          {f::chegou, f::parou, f::chegou, f::ciclo},
                          {f::ciclo, f::chegou, f::parou, f::parou}};
    std::vector<caminhada::desfecho> r;
    for (int s = 0; s < 4; s++)
        for (int k = 0; k < 4; k++)
            r.push_back({fins[k][s], 1, 0, 0, 0});
    const Picture img = volta(mapa::desenha(p, r, nullptr));
    ASSERT_EQ(img.w, 600);
    const std::uint8_t *esperadas[4] = {mapa::viridis[255], mapa::viridis[0], mapa::viridis[128],
                                        mapa::viridis[64]};
    for (int k = 0; k < 4; k++)
        for (int y = (k / 2) * 300; y < (k / 2) * 300 + 300; y += 7)
            for (int x = (k % 2) * 300; x < (k % 2) * 300 + 300; x += 7)
                if (!no_anel(x, y, 599, 599)) {
                    ASSERT_EQ(cor(img.at(x, y)), cor(esperadas[k])) << x << "," << y;
                }
    // Black outside, white inside, the point itself left in its colour.
    const std::uint8_t preto[3] = {0, 0, 0};
    const std::uint8_t branco[3] = {255, 255, 255};
    EXPECT_EQ(cor(img.at(591, 595)), cor(preto));
    EXPECT_EQ(cor(img.at(592, 599)), cor(preto));
    EXPECT_EQ(cor(img.at(594, 597)), cor(branco));
    EXPECT_EQ(cor(img.at(595, 594)), cor(branco));
    EXPECT_EQ(cor(img.at(599, 599)), cor(mapa::viridis[64]));
    EXPECT_EQ(cor(img.at(590, 590)), cor(mapa::viridis[64]));
}

TEST(Mapa, TheColoursForTheEndsStayApart) {
    // Stopped and cycles differ from each other and from every entry of the scale.
    for (int i = 0; i < 256; i++) {
        EXPECT_NE(cor(mapa::viridis[i]), cor(mapa::cor_parou)) << i;
        EXPECT_NE(cor(mapa::viridis[i]), cor(mapa::cor_ciclo)) << i;
    }
    EXPECT_NE(cor(mapa::cor_parou), cor(mapa::cor_ciclo));
    // The scale grows lighter from end to end (its green channel climbs), as a uniform one does.
    for (int i = 1; i < 256; i++)
        EXPECT_GE(mapa::viridis[i][1], mapa::viridis[i - 1][1]) << i;
}

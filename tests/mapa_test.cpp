// sweep.png written by the map and read back by libpng's decoder: each swept point's square in the
// colour of its end, over the world faintly for one world, the share of arrivals for several, and
// the fixed point ringed.
#include "mapa.h"
#include "picture.h"
#include "tabela_varredura.h"
#include "varredura/mundo.h"
#include "visao.h"

#include <gtest/gtest.h>

#include "processo.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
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
    varredura::plano p;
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
    varredura::plano p;
    p.o_que = varredura::varia::partida;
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

// Worlds of several patch counts are worlds too: two seeds at each of two counts shade each point
// by its share of all four worlds, as four seeds of one count do (the scale is counts times seeds).
TEST(Mapa, WorldsAcrossPatchCountsShareTheScaleOfAllTheWorlds) {
    varredura::plano p;
    p.passo = 300;
    p.semente_a = 1;
    p.semente_b = 2;
    p.manchas_a = 0;
    p.manchas_b = 300;
    p.manchas_passo = 300;
    ASSERT_EQ(p.mundos(), 4u);
    // Point 0 arrives in all four worlds, point 1 in none, point 2 in two, point 3 in one.
    const f fins[4][4] = {{f::chegou, f::chegou, f::chegou, f::chegou},
                          {f::parou, f::ciclo, f::parou, f::ciclo},
                          {f::chegou, f::parou, f::chegou, f::ciclo},
                          {f::ciclo, f::chegou, f::parou, f::parou}};
    std::vector<caminhada::desfecho> r;
    for (int w = 0; w < 4; w++)
        for (int k = 0; k < 4; k++)
            r.push_back({fins[k][w], 1, 0, 0, 0});
    const Picture img = volta(mapa::desenha(p, r, nullptr));
    ASSERT_EQ(img.w, 600);
    const std::uint8_t *esperadas[4] = {mapa::viridis[255], mapa::viridis[0], mapa::viridis[128],
                                        mapa::viridis[64]};
    for (int k = 0; k < 4; k++) {
        const int x = (k % 2) * 300 + 150, y = (k / 2) * 300 + 150;
        EXPECT_EQ(cor(img.at(x, y)), cor(esperadas[k])) << "point " << k;
    }
    EXPECT_TRUE(mapa::escala_de(p, r).varios_mundos);
}

// The simulation itself, checked where its answer is known: the earlier pink came within 6.2 of
// an arrival under protanopia, as readers with it reported.
TEST(Mapa, TheColourVisionSimulationGivesTheKnownDistances) {
    const std::uint8_t rosa[3] = {214, 147, 184}; // #CC79A7 over bare ground
    double menor = 1e9;
    for (const auto &v : mapa::viridis) {
        std::uint8_t c[3];
        mapa::sobre_chao(v, c);
        menor = std::min(menor, delta_e(visto(rosa, kProtanopia), visto(c, kProtanopia)));
    }
    EXPECT_NEAR(menor, 6.2, 0.1);
    const std::uint8_t branco[3] = {255, 255, 255};
    const std::uint8_t preto[3] = {0, 0, 0};
    EXPECT_NEAR(delta_e(visto(branco, kDeuteranopia), visto(preto, kDeuteranopia)), 100, 0.01);
}

// Over bare ground, where the map of one world shows them 4 : 1 with white, the stopped and the
// cycles colour each stay at least 20 (CIE76) from every arrival's shade and from each other,
// with normal sight and with each dichromacy simulated.
TEST(Mapa, StoppedAndCyclesStayApartFromEveryArrivalForColourBlindReaders) {
    const struct {
        const char *nome;
        const matriz &m;
    } vistas[] = {{"normal", kNormal},
                  {"protanopia", kProtanopia},
                  {"deuteranopia", kDeuteranopia},
                  {"tritanopia", kTritanopia}};
    std::uint8_t parou[3];
    std::uint8_t ciclo[3];
    mapa::sobre_chao(mapa::cor_parou, parou);
    mapa::sobre_chao(mapa::cor_ciclo, ciclo);
    for (const auto &v : vistas) {
        for (int i = 0; i < 256; i++) {
            std::uint8_t c[3];
            mapa::sobre_chao(mapa::viridis[i], c);
            EXPECT_GE(delta_e(visto(parou, v.m), visto(c, v.m)), 20) << v.nome << ", entry " << i;
            EXPECT_GE(delta_e(visto(ciclo, v.m), visto(c, v.m)), 20) << v.nome << ", entry " << i;
        }
        EXPECT_GE(delta_e(visto(parou, v.m), visto(ciclo, v.m)), 20) << v.nome;
    }
}

// The legend's colours are the map's over bare ground: what a square of each end is painted where
// the world has no vegetation (inside the fixed point's cleared square).
TEST(Mapa, TheLegendsColoursAreTheMapsOverBareGround) {
    varredura::plano p;
    p.passo = 600; // one target, (0, 0): its square is the whole map
    p.semente_a = p.semente_b = 87;
    p.xi = 300;
    p.yi = 300;
    const varredura::mundo m(87);
    const struct {
        caminhada::desfecho d;
        const std::uint8_t *cor;
    } casos[] = {{{f::parou, 5, 0, 0, 0}, mapa::cor_parou},
                 {{f::ciclo, 8, 0, 0, 2}, mapa::cor_ciclo},
                 {{f::chegou, 8, 0, 0, 0}, mapa::viridis[0]}};
    for (const auto &c : casos) {
        const Picture img = volta(mapa::desenha(p, {c.d}, &m));
        std::uint8_t legenda[3];
        mapa::sobre_chao(c.cor, legenda);
        EXPECT_EQ(cor(img.at(288, 311)), cor(legenda));
        EXPECT_NE(cor(legenda), cor(c.cor));
    }
}

// sweep.png says what it is in text chunks, as libpng's decoder and ImageMagick's identify (what an
// image viewer shows) read them: the title, what the colours mean, the run's options, the program.
TEST(Mapa, ThePngSaysWhatItShowsInItsTextChunks) {
    varredura::plano p;
    p.passo = 300;
    p.semente_a = p.semente_b = 87;
    const std::vector<caminhada::desfecho> r = {{f::chegou, 10, 0, 0, 0},
                                                {f::chegou, 30, 0, 0, 0},
                                                {f::parou, 5, 0, 0, 0},
                                                {f::ciclo, 8, 0, 0, 2}};
    const varredura::mundo m(87);
    std::string png, erro;
    ASSERT_TRUE(mapa::png(mapa::desenha(p, r, &m), png, erro, mapa::textos_de(p, r))) << erro;
    const std::string arquivo =
        ::testing::TempDir() + "quelvanos_mapa_texto_" + std::to_string(getpid()) + ".png";
    std::ofstream(arquivo, std::ios::binary) << png;

    // libpng: every chunk, keyword and text.
    std::map<std::string, std::string> lidos;
    {
        FILE *in = std::fopen(arquivo.c_str(), "rb");
        ASSERT_NE(in, nullptr);
        png_structp leitor =
            png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
        png_infop info = png_create_info_struct(leitor);
        png_init_io(leitor, in);
        png_read_info(leitor, info);
        png_textp t = nullptr;
        const int n = png_get_text(leitor, info, &t, nullptr);
        for (int i = 0; i < n; i++)
            lidos[t[i].key] = t[i].text;
        png_destroy_read_struct(&leitor, &info, nullptr);
        std::fclose(in);
    }
    EXPECT_EQ(lidos["Title"], "Quelvanos sweep: every target at stride 300, from the start "
                              "16,300, seed 87");
    EXPECT_EQ(lidos["Comment"], "quelvanos-sweep --vary target --start 16,300 --stride 300 "
                                "--seed 87");
    EXPECT_EQ(lidos["Software"], "quelvanos-sweep");
    const std::string &d = lidos["Description"];
    for (const char *parte :
         {"from dark purple (10 steps) to yellow (30 steps)", "maroon", "stopped for good",
          "violet", "cycles for ever", "the fixed start", "4 walks: 2 arrived, 1 stopped, 1 cycle"})
        EXPECT_NE(d.find(parte), std::string::npos) << parte << " not in: " << d;

    // identify -verbose, as a reader would look.
    Processo id({"/usr/bin/identify", "-verbose", arquivo});
    const auto st = id.espera(milliseconds(60000));
    ASSERT_TRUE(st && codigo(*st) == 0)
        << "identify (ImageMagick, scripts/setup installs it): " << id.saida();
    for (const std::string &l :
         std::vector<std::string>{"Title: " + lidos["Title"], "Comment: " + lidos["Comment"],
                                  "Software: quelvanos-sweep"})
        EXPECT_NE(id.saida().find(l), std::string::npos) << l << " not in:\n" << id.saida();
    std::remove(arquivo.c_str());
}

// The PNG made row by row as a sweep's rows come in, in blocks of any size, is byte for byte the
// PNG of the whole picture with its text chunks: for one world, whose scale the last rows change
// (so the rows done are thrown away and done again), for several worlds and patch counts, whose
// rows are settled by the last world's and done once, for a sweep of starts and a single point.
TEST(Mapa, APngMadeAsTheRowsComeInIsTheWholePicturesPng) {
    struct caso {
        const char *nome;
        varredura::varia o_que;
        int passo;
        unsigned semente_b;
        int manchas_b;
        bool recomeca; // the scale changes after rows are done
    };
    const caso casos[] = {
        {"one world", varredura::varia::alvo, 3, 87, 300, true},
        {"one world of starts", varredura::varia::partida, 7, 87, 300, true},
        {"several worlds", varredura::varia::alvo, 7, 89, 300, false},
        {"several patch counts", varredura::varia::partida, 11, 88, 400, false},
        {"one point", varredura::varia::alvo, 600, 87, 300, false},
    };
    for (const caso &k : casos) {
        varredura::plano p;
        p.o_que = k.o_que;
        p.passo = k.passo;
        p.semente_a = 87;
        p.semente_b = k.semente_b;
        p.manchas_a = 300;
        p.manchas_b = k.manchas_b;
        p.manchas_passo = 100;
        if (k.o_que == varredura::varia::partida) {
            p.xi = p.yi = 0;
            p.xf = 420;
            p.yf = 133;
        }
        const std::uint64_t n = p.linhas();
        // Arrivals whose steps grow down the map, so that its last rows bring a new most, with
        // stops and cycles among them.
        std::vector<caminhada::desfecho> r(n);
        std::uint32_t x = 12345;
        for (std::uint64_t i = 0; i < n; i++) {
            x = x * 1103515245u + 12345u;
            const unsigned v = (x >> 16) % 100;
            const long passos = 20 + static_cast<long>((i % p.pontos()) / 7) + v % 13;
            r[i] = v < 80   ? caminhada::desfecho{f::chegou, passos, 0, 0, 0}
                   : v < 93 ? caminhada::desfecho{f::parou, passos, 0, 0, 0}
                            : caminhada::desfecho{f::ciclo, passos, 0, 0, 3};
        }
        const bool um = p.mundos() == 1;
        const varredura::mundo m(87);
        mapa::acumulador a(p);
        mapa::png_aos_poucos aos_poucos(p, a, um ? &m : nullptr);
        std::string erro;
        std::uint64_t i = 0;
        for (std::uint64_t bloco = 1; i < n; bloco = bloco * 3 + 1) {
            for (const std::uint64_t fim = std::min(n, i + bloco); i < fim; i++)
                a.recebe(i, r[i]);
            ASSERT_TRUE(aos_poucos.avanca(a.escala_(), a.recebidas(), erro)) << erro;
        }
        const mapa::textos t = mapa::textos_de(p, r);
        std::string feito, inteiro;
        ASSERT_TRUE(aos_poucos.termina(a.escala_(), a.recebidas(), t, feito, erro)) << erro;
        ASSERT_TRUE(mapa::png(mapa::desenha(p, r, um ? &m : nullptr), inteiro, erro, t)) << erro;
        EXPECT_TRUE(feito == inteiro)
            << k.nome << ": " << feito.size() << " bytes against " << inteiro.size();
        EXPECT_EQ(aos_poucos.recomecos() > 0, k.recomeca) << k.nome;
        // Every row drawn elsewhere and handed over at the end makes the same bytes.
        const std::vector<std::uint8_t> rgb = mapa::desenha(p, r, um ? &m : nullptr);
        mapa::png_aos_poucos de_fora(p, a, nullptr);
        std::string dado;
        ASSERT_TRUE(de_fora.termina(a.escala_(), a.recebidas(), t, dado, erro, [&](int y) {
            return &rgb[static_cast<std::size_t>(y) * 600 * 3];
        })) << erro;
        EXPECT_TRUE(dado == inteiro) << k.nome;
    }
}

// quelvanos-record as a process: the GIF decoded by giflib and composed frame by frame, the CSV
// against the trace and the trail, the options and their errors, and failed writes.
#include "caminhada.h"
#include "inicio.h"
#include "mundo.h"
#include "pasta.h"
#include "processo.h"
#include "quadros.h"
#include "rastro.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <poll.h>
#include <pwd.h>
#include <set>
#include <sstream>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#if defined(__x86_64__)
#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/user.h>
#include <sys/wait.h>
#endif

namespace {

const milliseconds kLimite(60000);

std::set<std::string> conteudo(const std::string &pasta) {
    std::set<std::string> nomes;
    if (DIR *d = opendir(pasta.c_str())) {
        while (dirent *e = readdir(d))
            if (std::strcmp(e->d_name, ".") != 0 && std::strcmp(e->d_name, "..") != 0)
                nomes.insert(e->d_name);
        closedir(d);
    }
    return nomes;
}

struct Resultado {
    int status = -1;
    std::string saida, erros;
};

// Runs the recorder with these arguments; its stderr goes to a file beside the folder.
Resultado grava(const std::vector<std::string> &args, const std::vector<std::string> &ambiente = {},
                const std::string &prefixo = "") {
    const std::string erros =
        ::testing::TempDir() + "quelvanos_rec_" + std::to_string(getpid()) + ".err";
    std::vector<std::string> argv;
    if (!prefixo.empty()) argv = {"/bin/bash", "-c", prefixo + "; exec \"$@\"", "bash"};
    argv.push_back(QUELVANOS_RECORD_BIN);
    argv.insert(argv.end(), args.begin(), args.end());
    Processo p(argv, ambiente, {Redirecao{2, erros}});
    const auto status = p.espera(kLimite);
    Resultado r;
    r.status = status ? codigo(*status) : -1;
    r.saida = p.saida();
    r.erros = le_arquivo(erros);
    std::remove(erros.c_str());
    return r;
}

// A decoded GIF, composed: every frame as the viewer sees it after drawing that frame.
struct Gif {
    int w = 0, h = 0;
    std::vector<Picture> quadros;
    std::vector<int> atrasos;
    std::vector<std::array<int, 4>> retangulos;
    std::vector<std::array<int, 3>> paleta; // the global colour table
    int mapas_locais = 0;                   // frames with a colour table of their own
    bool repete_sempre = false;
    std::string erro;
};

Gif decodifica(const std::string &caminho) {
    Gif g;
    int codigo = 0;
    GifFileType *f = DGifOpenFileName(caminho.c_str(), &codigo);
    if (f == nullptr) {
        g.erro = GifErrorString(codigo);
        return g;
    }
    if (DGifSlurp(f) != GIF_OK) {
        g.erro = GifErrorString(f->Error);
        DGifCloseFile(f, &codigo);
        return g;
    }
    g.w = f->SWidth;
    g.h = f->SHeight;
    if (f->SColorMap != nullptr)
        for (int i = 0; i < f->SColorMap->ColorCount; i++) {
            const GifColorType &c = f->SColorMap->Colors[i];
            g.paleta.push_back({c.Red, c.Green, c.Blue});
        }
    Picture tela;
    tela.w = g.w;
    tela.h = g.h;
    tela.rgb.assign(static_cast<std::size_t>(g.w) * g.h * 3, 0);
    for (int i = 0; i < f->ImageCount; i++) {
        const SavedImage &img = f->SavedImages[i];
        GraphicsControlBlock gcb{};
        DGifSavedExtensionToGCB(f, i, &gcb);
        g.atrasos.push_back(gcb.DelayTime);
        for (int k = 0; k < img.ExtensionBlockCount; k++) {
            const ExtensionBlock &e = img.ExtensionBlocks[k];
            if (e.Function == APPLICATION_EXT_FUNC_CODE && e.ByteCount == 11 &&
                std::memcmp(e.Bytes, "NETSCAPE2.0", 11) == 0 && k + 1 < img.ExtensionBlockCount) {
                const ExtensionBlock &d = img.ExtensionBlocks[k + 1];
                g.repete_sempre =
                    d.ByteCount == 3 && d.Bytes[0] == 1 && d.Bytes[1] == 0 && d.Bytes[2] == 0;
            }
        }
        const GifImageDesc &r = img.ImageDesc;
        g.retangulos.push_back({r.Left, r.Top, r.Width, r.Height});
        if (r.ColorMap != nullptr) g.mapas_locais++;
        const ColorMapObject *mapa = r.ColorMap != nullptr ? r.ColorMap : f->SColorMap;
        for (int y = 0; y < r.Height; y++)
            for (int x = 0; x < r.Width; x++) {
                const GifColorType c =
                    mapa->Colors[img.RasterBits[static_cast<std::size_t>(y) * r.Width + x]];
                std::uint8_t *o = tela.at(r.Left + x, r.Top + y);
                o[0] = c.Red;
                o[1] = c.Green;
                o[2] = c.Blue;
            }
        g.quadros.push_back(tela);
    }
    DGifCloseFile(f, &codigo);
    return g;
}

struct Linha {
    std::vector<std::string> campos;
    int num(std::size_t i) const { return std::stoi(campos.at(i)); }
};

std::vector<Linha> le_csv(const std::string &texto, std::string &cabecalho) {
    std::istringstream in(texto);
    std::getline(in, cabecalho);
    std::vector<Linha> linhas;
    for (std::string l; std::getline(in, l);) {
        Linha r;
        std::stringstream campos(l);
        for (std::string c; std::getline(campos, c, ',');)
            r.campos.push_back(c);
        linhas.push_back(r);
    }
    return linhas;
}

// One recording shared by the suite: the default options except fps and hold.
class Gravacao : public ::testing::Test {
  protected:
    static std::string pasta;
    static Resultado resultado;
    static void SetUpTestSuite() {
        pasta = pasta_nova("padrao");
        resultado = grava({"--out", pasta, "--fps", "7", "--hold", "1.25"});
    }
    static void TearDownTestSuite() { Processo({"/bin/rm", "-rf", pasta}).espera(kLimite); }
};
std::string Gravacao::pasta;
Resultado Gravacao::resultado;

} // namespace

TEST_F(Gravacao, WritesItsFourFilesAndSaysSoOnOneLine) {
    ASSERT_EQ(resultado.status, 0) << resultado.erros;
    EXPECT_EQ(conteudo(pasta),
              (std::set<std::string>{"trace.txt", "walk.csv", "walk.gif", "walk.html"}));
    EXPECT_EQ(std::count(resultado.saida.begin(), resultado.saida.end(), '\n'), 1)
        << resultado.saida;
    EXPECT_NE(resultado.saida.find("135 frames, 134 steps"), std::string::npos) << resultado.saida;
    EXPECT_EQ(le_arquivo(pasta + "/trace.txt"), rastro_de_referencia());
}

TEST_F(Gravacao, TheFilmIsEveryFrameOfTheWindowOneTrailCellAtATime) {
    ASSERT_EQ(resultado.status, 0) << resultado.erros;
    const Gif g = decodifica(pasta + "/walk.gif");
    ASSERT_EQ(g.erro, "");
    ASSERT_EQ(g.quadros.size(), 135u);
    EXPECT_EQ(g.w, 600);
    EXPECT_EQ(g.h, 600);
    EXPECT_TRUE(g.repete_sempre) << "NETSCAPE2.0, loop count 0";
    EXPECT_TRUE(mesma_imagem(g.quadros.front(), esperada(false), "gif_first_frame"));
    EXPECT_TRUE(mesma_imagem(g.quadros.back(), esperada(true), "gif_last_frame"));
    std::string cabecalho;
    const std::vector<Linha> linhas = le_csv(le_arquivo(pasta + "/walk.csv"), cabecalho);
    ASSERT_EQ(linhas.size(), 134u);
    // Frame k + 1 is frame k plus exactly step k's cell, in the trail colour.
    for (std::size_t k = 0; k + 1 < g.quadros.size(); k++) {
        const Picture &a = g.quadros[k], &b = g.quadros[k + 1];
        const int nx = linhas[k].num(12), ny = linhas[k].num(13);
        Picture esperado = a;
        std::uint8_t *c = esperado.at(nx, ny);
        c[0] = 112;
        c[1] = 128;
        c[2] = 144;
        ASSERT_TRUE(mesma_imagem(b, esperado, "gif_frame_" + std::to_string(k + 2)))
            << "frame " << k + 2;
        const auto &r = g.retangulos[k + 1];
        EXPECT_LE(r[2] * r[3], 1) << "frame " << k + 2 << " stores only the cell that changed";
    }
    for (std::size_t k = 0; k + 1 < g.atrasos.size(); k++)
        ASSERT_EQ(g.atrasos[k], 14) << "frame " << k + 1 << ": round(100 / 7) hundredths";
    EXPECT_EQ(g.atrasos.back(), 125) << "the last frame is held 1.25 s";
}

// The summary line: the frames, the steps, where the walk arrived (the table's last cell), each
// file's size as it lies in the folder, and the folder.
TEST_F(Gravacao, TheSummaryLineGivesTheEndAndEachFilesSize) {
    ASSERT_EQ(resultado.status, 0) << resultado.erros;
    std::string cabecalho;
    const std::vector<Linha> linhas = le_csv(le_arquivo(pasta + "/walk.csv"), cabecalho);
    ASSERT_FALSE(linhas.empty());
    std::string esperado = "quelvanos-record: 135 frames, 134 steps, arrived at (" +
                           std::to_string(linhas.back().num(12)) + ", " +
                           std::to_string(linhas.back().num(13)) + ")";
    for (const char *f : {"walk.gif", "walk.csv", "walk.html", "trace.txt"}) {
        esperado += std::string(f == std::string("walk.gif") ? "; " : ", ") + f + " " +
                    std::to_string(le_arquivo(pasta + "/" + f).size()) + " bytes";
    }
    EXPECT_EQ(resultado.saida, esperado + ", in " + pasta + "\n");
}

// One colour table for the whole film: the six colours the window shows on the fixed walk, then
// black up to the power of two, and no frame with a table of its own.
TEST_F(Gravacao, TheFilmHasOneColourTableOfTheWindowsColours) {
    ASSERT_EQ(resultado.status, 0) << resultado.erros;
    const Gif g = decodifica(pasta + "/walk.gif");
    ASSERT_EQ(g.erro, "");
    ASSERT_EQ(g.paleta.size(), 8u);
    const std::set<std::array<int, 3>> usadas(g.paleta.begin(), g.paleta.begin() + 6);
    EXPECT_EQ(usadas, (std::set<std::array<int, 3>>{{152, 251, 152},
                                                    {0, 255, 127},
                                                    {0, 255, 0},
                                                    {50, 205, 50},
                                                    {34, 139, 34},
                                                    {112, 128, 144}}));
    EXPECT_EQ(g.paleta[6], (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(g.paleta[7], (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(g.mapas_locais, 0);
}

TEST_F(Gravacao, TheFilmStaysSmall) {
    ASSERT_EQ(resultado.status, 0) << resultado.erros;
    struct stat st {};
    ASSERT_EQ(stat((pasta + "/walk.gif").c_str(), &st), 0);
    EXPECT_LT(st.st_size, 32 * 1024);
}

TEST_F(Gravacao, TheTableAgreesWithTheTraceAndTheTrail) {
    ASSERT_EQ(resultado.status, 0) << resultado.erros;
    std::string cabecalho;
    const std::vector<Linha> linhas = le_csv(le_arquivo(pasta + "/walk.csv"), cabecalho);
    EXPECT_EQ(cabecalho, "step,x,y,target_heading,upper,lower,ahead_lower,middle,ahead_upper,"
                         "ahead_middle,heading,turned,next_x,next_y");
    const std::vector<std::string> p = passos(rastro_de_referencia());
    ASSERT_EQ(linhas.size(), p.size());
    int x = 16, y = 300, viradas = 0;
    for (std::size_t k = 0; k < linhas.size(); k++) {
        const Linha &l = linhas[k];
        ASSERT_EQ(l.campos.size(), 14u) << "row " << k + 1;
        EXPECT_EQ(l.num(0), static_cast<int>(k) + 1);
        EXPECT_EQ(std::make_pair(l.num(1), l.num(2)), std::make_pair(x, y)) << "row " << k + 1;
        // The row's numbers, put back as the trace writes them, are that step's text.
        std::string texto = l.campos[3] + " ";
        for (std::size_t i = 4; i < 10; i++)
            texto += l.campos[i] + " ";
        texto += "\n" + l.campos[10];
        EXPECT_EQ(texto, p[k]) << "row " << k + 1;
        const std::string turned = l.campos[11];
        ASSERT_TRUE(turned == "0" || turned == "1") << turned;
        if (turned == "0") {
            EXPECT_EQ(l.campos[10], l.campos[3]) << "row " << k + 1;
        }
        if (turned == "1") {
            viradas++;
            EXPECT_TRUE(std::set<std::string>({"-90", "-45", "0", "45", "90"}).count(l.campos[10]))
                << "row " << k + 1;
        }
        x = l.num(12);
        y = l.num(13);
    }
    EXPECT_GT(viradas, 0) << "the fixed walk turns";
    // The positions are the trail the walk leaves in the robot layer.
    GradeGuardada g;
    mundo_caminhado(g.g(), 1000);
    std::set<std::pair<int, int>> trilha, tabela;
    for (int cx = 0; cx < 600; cx++)
        for (int cy = 0; cy < 600; cy++)
            if (g.g()[cx][cy][2] == -3) trilha.insert({cx, cy});
    for (const Linha &l : linhas)
        tabela.insert({l.num(12), l.num(13)});
    EXPECT_EQ(tabela, trilha);
}

// --scale 2: the same frames, each cell a 2 x 2 square; and the defaults' delays.
TEST(GravacaoAmpliada, FramesAreTheScaleOneFramesMagnified) {
    const std::string um = pasta_nova("escala1"), dois = pasta_nova("escala2");
    ASSERT_EQ(grava({"--out", um}).status, 0);
    const Resultado r = grava({"--out=" + dois, "--scale=2"});
    ASSERT_EQ(r.status, 0) << r.erros;
    const Gif a = decodifica(um + "/walk.gif"), b = decodifica(dois + "/walk.gif");
    ASSERT_EQ(a.erro, "");
    ASSERT_EQ(b.erro, "");
    ASSERT_EQ(b.quadros.size(), a.quadros.size());
    EXPECT_EQ(std::make_pair(b.w, b.h), std::make_pair(1200, 1200));
    for (std::size_t k : {std::size_t{0}, std::size_t{1}, std::size_t{60}, a.quadros.size() - 1}) {
        Picture ampliada;
        ampliada.w = ampliada.h = 1200;
        ampliada.rgb.resize(std::size_t{1200} * 1200 * 3);
        for (int y = 0; y < 1200; y++)
            for (int x = 0; x < 1200; x++)
                std::memcpy(ampliada.at(x, y), a.quadros[k].at(x / 2, y / 2), 3);
        EXPECT_TRUE(mesma_imagem(b.quadros[k], ampliada, "gif_scale2_" + std::to_string(k + 1)));
    }
    for (std::size_t k = 0; k + 1 < a.atrasos.size(); k++)
        ASSERT_EQ(a.atrasos[k], 5) << "default 20 fps: 5 hundredths";
    EXPECT_EQ(a.atrasos.back(), 300) << "default hold: 3 s";
    Processo({"/bin/rm", "-rf", um, dois}).espera(kLimite);
}

// The recorder is always off screen: a driver in the environment changes nothing.
TEST(GravacaoAmpliada, IgnoresTheVideoDriverOfTheEnvironment) {
    const std::string pasta = pasta_nova("driver");
    const Resultado r =
        grava({"--out", pasta}, {"SDL_VIDEODRIVER=x11", "DISPLAY=:5987", "WAYLAND_DISPLAY="});
    EXPECT_EQ(r.status, 0) << r.erros;
    EXPECT_EQ(le_arquivo(pasta + "/trace.txt"), rastro_de_referencia());
    Processo({"/bin/rm", "-rf", pasta}).espera(kLimite);
}

// Started with standard output closed, nothing it opens may take descriptor 1: the files are
// the same as from any other run, and the summary line goes nowhere.
TEST(GravacaoAmpliada, WithStandardOutputClosedWritesTheSameFiles) {
    const std::string a = pasta_nova("stdout_aberto"), b = pasta_nova("stdout_fechado");
    ASSERT_EQ(grava({"--out", a}).status, 0);
    Processo p({QUELVANOS_RECORD_BIN, "--out", b}, {}, {Redirecao{1, ""}});
    const auto status = p.espera(kLimite);
    ASSERT_TRUE(status);
    EXPECT_EQ(codigo(*status), 0);
    EXPECT_EQ(conteudo(b), conteudo(a));
    for (const char *f : {"/walk.gif", "/walk.csv", "/walk.html", "/trace.txt"})
        EXPECT_EQ(le_arquivo(b + f), le_arquivo(a + f)) << f;
    Processo({"/bin/rm", "-rf", a, b}).espera(kLimite);
}

// Without --out the four files go into the folder it was started in, the same bytes as anywhere.
TEST(GravacaoAmpliada, WithoutOutWritesIntoTheCurrentFolder) {
    const std::string aqui = pasta_nova("sem_out"), la = pasta_nova("com_out");
    const Resultado r = grava({}, {}, "cd '" + aqui + "'");
    ASSERT_EQ(r.status, 0) << r.erros;
    EXPECT_EQ(r.saida.substr(r.saida.size() - 7), ", in .\n") << r.saida;
    ASSERT_EQ(grava({"--out", la}).status, 0);
    EXPECT_EQ(foto(aqui), foto(la));
    apaga(aqui);
    apaga(la);
}

TEST(GravacaoAjuda, HelpPrintsTheUsageAndExitsZero) {
    const Resultado r = grava({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.saida.rfind("usage: quelvanos-record [--out DIR] [--fps N] [--hold SECONDS] "
                            "[--scale K]\n",
                            0),
              0u)
        << r.saida;
    EXPECT_EQ(r.erros, "");
}

struct OpcaoRuim {
    const char *nome;
    std::vector<std::string> args;
};

class OpcoesRuins : public ::testing::TestWithParam<OpcaoRuim> {};

// A bad option is one line on stderr and status 2, before anything is written.
TEST_P(OpcoesRuins, ExitTwoWithOneLineAndWriteNothing) {
    const std::string pasta = pasta_nova(std::string("ruim_") + GetParam().nome);
    std::vector<std::string> args{"--out", pasta};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const Resultado r = grava(args);
    EXPECT_EQ(r.status, 2) << r.erros;
    EXPECT_EQ(r.saida, "");
    EXPECT_EQ(std::count(r.erros.begin(), r.erros.end(), '\n'), 1) << r.erros;
    EXPECT_EQ(r.erros.rfind("quelvanos-record: ", 0), 0u) << r.erros;
    EXPECT_TRUE(conteudo(pasta).empty());
    rmdir(pasta.c_str());
}

INSTANTIATE_TEST_SUITE_P(
    Casos, OpcoesRuins,
    ::testing::Values(
        OpcaoRuim{"unknown", {"--loud"}}, OpcaoRuim{"short", {"-f", "3"}},
        OpcaoRuim{"positional", {"walk.gif"}}, OpcaoRuim{"fps_missing", {"--fps"}},
        OpcaoRuim{"fps_zero", {"--fps", "0"}}, OpcaoRuim{"fps_101", {"--fps", "101"}},
        OpcaoRuim{"fps_51", {"--fps", "51"}}, OpcaoRuim{"fps_100", {"--fps=100"}},
        OpcaoRuim{"fps_newline", {"--fps", "1\n0"}},
        OpcaoRuim{"hold_one_hundredth", {"--hold", "0.01"}},
        OpcaoRuim{"hold_rounds_to_zero", {"--hold", "0.004"}},
        OpcaoRuim{"hold_rounds_up_to_two_hundredths", {"--hold", "0.015"}},
        OpcaoRuim{"seed_negative", {"--seed", "-1"}},
        OpcaoRuim{"seed_over", {"--seed", "4294967296"}},
        OpcaoRuim{"start_off_grid", {"--start", "600,300"}},
        OpcaoRuim{"start_one_number", {"--start", "16"}},
        OpcaoRuim{"target_negative", {"--target=-1,5"}},
        OpcaoRuim{"target_y_off_grid", {"--target", "5,600"}},
        OpcaoRuim{"target_escape", {"--target", "\x1b[2J"}},
        OpcaoRuim{"fps_word", {"--fps", "fast"}}, OpcaoRuim{"fps_decimal", {"--fps", "2.5"}},
        OpcaoRuim{"fps_negative", {"--fps", "-5"}}, OpcaoRuim{"fps_empty", {"--fps="}},
        OpcaoRuim{"fps_huge", {"--fps", "99999999999999999999"}},
        OpcaoRuim{"hold_negative", {"--hold", "-1"}}, OpcaoRuim{"hold_over", {"--hold", "60.01"}},
        OpcaoRuim{"hold_exponent", {"--hold", "1e1"}}, OpcaoRuim{"hold_dot", {"--hold", "3."}},
        OpcaoRuim{"hold_nan", {"--hold", "nan"}}, OpcaoRuim{"scale_zero", {"--scale", "0"}},
        OpcaoRuim{"scale_nine", {"--scale", "9"}}, OpcaoRuim{"out_missing", {"--out"}},
        OpcaoRuim{"out_empty", {"--out="}}, OpcaoRuim{"help_value", {"--help=yes"}},
        OpcaoRuim{"patches_negative", {"--patches", "-1"}},
        OpcaoRuim{"patches_over", {"--patches", "100001"}},
        OpcaoRuim{"patches_word", {"--patches", "many"}},
        OpcaoRuim{"patches_decimal", {"--patches", "1.5"}},
        OpcaoRuim{"patches_empty", {"--patches="}}, OpcaoRuim{"patches_missing", {"--patches"}},
        OpcaoRuim{"patches_range", {"--patches", "0-300"}},
        OpcaoRuim{"patches_huge", {"--patches", "99999999999999999999"}}),
    [](const ::testing::TestParamInfo<OpcaoRuim> &i) { return std::string(i.param.nome); });

TEST(GravacaoBordas, TheLimitsOfEachOptionAreAccepted) {
    const std::string pasta = pasta_nova("limites");
    EXPECT_EQ(grava({"--out", pasta, "--fps", "50", "--hold", "0", "--scale", "1"}).status, 0);
    const Gif g = decodifica(pasta + "/walk.gif");
    ASSERT_EQ(g.atrasos.size(), 135u);
    EXPECT_EQ(g.atrasos.front(), 2);
    EXPECT_EQ(g.atrasos.back(), 2) << "--hold 0: the last frame lasts like the others";
    EXPECT_EQ(grava({"--out", pasta, "--fps", "1", "--hold", "60"}).status, 0);
    EXPECT_EQ(decodifica(pasta + "/walk.gif").atrasos.back(), 6000);
    EXPECT_EQ(grava({"--out", pasta, "--hold", "0.02"}).status, 0);
    EXPECT_EQ(decodifica(pasta + "/walk.gif").atrasos.back(), 2);
    Processo({"/bin/rm", "-rf", pasta}).espera(kLimite);
}

// The world's options at their limits: seed 0 and the grid's corners as start and target. Each
// run records its walk to the end: the trace is the core's own walk of that world, one row per
// step, one frame more than the steps.
TEST(GravacaoBordas, TheWorldsOptionsAtTheirLimitsRecordTheirWalk) {
    struct Caso {
        unsigned semente;
        int xi, yi, xf, yf;
        std::vector<std::string> args;
    };
    const std::vector<Caso> casos = {
        {0, 16, 300, 530, 280, {"--seed", "0"}},
        {87, 0, 0, 530, 280, {"--start", "0,0"}},
        {87, 599, 599, 530, 280, {"--start", "599,599"}},
        {87, 16, 300, 0, 0, {"--target", "0,0"}},
        {87, 16, 300, 599, 599, {"--target", "599,599"}},
        {4294967295u, 599, 0, 0, 599, {"--seed", "4294967295", "--start=599,0", "--target=0,599"}},
        {2147483648u, 2, 7, 592, 592, {"--seed", "2147483648", "--start=2,7", "--target=592,592"}}};
    std::vector<std::string> pastas;
    std::vector<std::unique_ptr<Processo>> processos;
    for (const Caso &c : casos) {
        pastas.push_back(pasta_nova("limite_" + std::to_string(pastas.size())));
        std::vector<std::string> argv{QUELVANOS_RECORD_BIN, "--out", pastas.back()};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        processos.push_back(std::make_unique<Processo>(argv));
    }
    for (std::size_t i = 0; i < casos.size(); i++) {
        const Caso &c = casos[i];
        std::string nome;
        for (const std::string &a : c.args)
            nome += a + " ";
        SCOPED_TRACE(nome);
        const auto status = processos[i]->espera(kLimite);
        ASSERT_TRUE(status && codigo(*status) == 0);
        GradeGuardada g;
        inicio::prepara_mundo(g.g(), c.semente, c.xi, c.yi, c.xf, c.yf);
        std::ostringstream rastro;
        const caminhada::desfecho d = caminhada::ate_o_fim(g.g(), c.xi, c.yi, c.xf, c.yf, &rastro);
        EXPECT_EQ(le_arquivo(pastas[i] + "/trace.txt"), rastro.str());
        std::string cabecalho;
        const std::size_t passos = static_cast<std::size_t>(d.passos + d.periodo);
        EXPECT_EQ(le_csv(le_arquivo(pastas[i] + "/walk.csv"), cabecalho).size(), passos);
        const Gif f = decodifica(pastas[i] + "/walk.gif");
        ASSERT_EQ(f.erro, "");
        EXPECT_EQ(f.quadros.size(), passos + 1);
        apaga(pastas[i]);
    }
}

// --scale 8, the largest: each cell is an 8 x 8 square of the scale-1 film (a walk that stops at
// once, so that its one frame is quick to compare).
TEST(GravacaoBordas, TheLargestScaleMagnifiesEachCellEightTimes) {
    const std::string um = pasta_nova("escala_1"), oito = pasta_nova("escala_8");
    ASSERT_EQ(grava({"--out", um, "--start", "599,599"}).status, 0);
    const Resultado r = grava({"--out", oito, "--start", "599,599", "--scale", "8"});
    ASSERT_EQ(r.status, 0) << r.erros;
    const Gif a = decodifica(um + "/walk.gif"), b = decodifica(oito + "/walk.gif");
    ASSERT_EQ(a.erro, "");
    ASSERT_EQ(b.erro, "");
    ASSERT_EQ(a.quadros.size(), 1u);
    ASSERT_EQ(b.quadros.size(), 1u);
    EXPECT_EQ(std::make_pair(b.w, b.h), std::make_pair(4800, 4800));
    Picture ampliada;
    ampliada.w = ampliada.h = 4800;
    ampliada.rgb.resize(std::size_t{4800} * 4800 * 3);
    for (int y = 0; y < 4800; y++)
        for (int x = 0; x < 4800; x++)
            std::memcpy(ampliada.at(x, y), a.quadros[0].at(x / 8, y / 8), 3);
    EXPECT_TRUE(mesma_imagem(b.quadros[0], ampliada, "gif_scale8"));
    apaga(um);
    apaga(oito);
}

struct Falha {
    const char *nome;
    std::string prefixo; // shell commands before the recorder starts
    bool pasta_existe;   // whether --out names an existing folder
    const char *arquivo; // the file the message names, in the folder ("" for the folder itself)
    const char *motivo;  // the system's reason, as strerror gives it
};

class FalhasDeEscrita : public ::testing::TestWithParam<Falha> {};

// A write that fails names the file and the reason, exits 1 and leaves the folder as it was.
TEST_P(FalhasDeEscrita, ExitOneAndLeaveTheFolderAsItWas) {
    const Falha f = GetParam();
    const std::string base = pasta_nova(std::string("falha_") + f.nome);
    std::string alvo = base + "/out";
    if (f.pasta_existe) {
        mkdir(alvo.c_str(), 0755);
        std::ofstream(alvo + "/walk.csv") << "an older table\n";
    }
    const Resultado r = grava({"--out", alvo}, {}, f.prefixo);
    EXPECT_EQ(r.status, 1) << r.erros;
    EXPECT_NE(r.erros.find(f.motivo), std::string::npos) << r.erros;
    EXPECT_EQ(r.erros.rfind("quelvanos-record: " + alvo + f.arquivo + ": " + f.motivo, 0), 0u)
        << "names the file: " << r.erros;
    if (f.pasta_existe) {
        EXPECT_EQ(conteudo(alvo), std::set<std::string>{"walk.csv"}) << "no file, no temporary";
        EXPECT_EQ(le_arquivo(alvo + "/walk.csv"), "an older table\n");
    } else {
        EXPECT_EQ(conteudo(base), std::set<std::string>{});
    }
    Processo({"/bin/rm", "-rf", base}).espera(kLimite);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, FalhasDeEscrita,
    ::testing::Values(Falha{"no_folder", "", false, "", "No such file or directory"},
                      Falha{"full", "ulimit -f 8", true, "/walk.gif", "File too large"},
                      Falha{"tiny", "ulimit -f 40", true, "/walk.html", "File too large"}),
    [](const ::testing::TestParamInfo<Falha> &i) { return std::string(i.param.nome); });

TEST(GravacaoBordas, AFileWhereTheFolderShouldBeIsAnError) {
    const std::string base = pasta_nova("arquivo");
    std::ofstream(base + "/out") << "x";
    const Resultado r = grava({"--out", base + "/out"});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.erros.find("Not a directory"), std::string::npos) << r.erros;
    EXPECT_EQ(conteudo(base), std::set<std::string>{"out"});
    Processo({"/bin/rm", "-rf", base}).espera(kLimite);
}

// Refusals that say why: a film faster than 50 fps would not play as recorded.
TEST(GravacaoOpcoes, FpsAbove50IsRefusedBecauseBrowsersPlayShorterFramesAt10Fps) {
    const Resultado r = grava({"--out", ::testing::TempDir(), "--fps", "67"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.erros.find("from 1 to 50, not '67'"), std::string::npos) << r.erros;
    EXPECT_NE(r.erros.find("10 fps"), std::string::npos) << r.erros;
}

// An echoed argument keeps the message on one line and shows what was given, escapes and all.
TEST(GravacaoOpcoes, ControlCharactersInAnArgumentAreEscaped) {
    const Resultado r = grava({"--out", ::testing::TempDir(), "--scale", "2\n\x1b[31m"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.erros,
              "quelvanos-record: --scale takes a whole number from 1 to 8, not '2\\n\\x1b[31m' "
              "(see --help)\n");
}

// The summary names the folder with its control characters escaped too: still one line.
TEST(GravacaoOpcoes, TheSummaryEscapesTheFolderName) {
    const std::string d = pasta_nova("escape");
    const std::string pasta = d + "/two\nlines\x1b[31m";
    ASSERT_EQ(mkdir(pasta.c_str(), 0755), 0);
    const Resultado r = grava({"--out", pasta});
    ASSERT_EQ(r.status, 0) << r.erros;
    EXPECT_EQ(std::count(r.saida.begin(), r.saida.end(), '\n'), 1) << r.saida;
    EXPECT_NE(r.saida.find(" bytes, in " + d + "/two\\nlines\\x1b[31m\n"), std::string::npos)
        << r.saida;
    EXPECT_EQ(foto(pasta).size(), 4u);
    apaga(d);
}

// Each frame lasts round(100 / N) hundredths: N where rounding, truncation and rounding up all
// differ (6, 8, 13, 40), where only rounding up does (3, 7), the ends (1, 50), and the default.
TEST(GravacaoAtrasos, EachFrameLastsTheRoundedHundredths) {
    const std::vector<std::pair<int, int>> casos = {{1, 100}, {3, 33}, {6, 17}, {7, 14}, {8, 13},
                                                    {13, 8},  {20, 5}, {40, 3}, {50, 2}};
    std::vector<std::string> pastas;
    std::vector<std::unique_ptr<Processo>> processos;
    for (const auto &[fps, cs] : casos) {
        pastas.push_back(pasta_nova("atraso_" + std::to_string(fps)));
        processos.push_back(std::make_unique<Processo>(std::vector<std::string>{
            QUELVANOS_RECORD_BIN, "--out", pastas.back(), "--fps", std::to_string(fps)}));
    }
    for (std::size_t i = 0; i < casos.size(); i++) {
        const auto status = processos[i]->espera(kLimite);
        ASSERT_TRUE(status && codigo(*status) == 0) << "--fps " << casos[i].first;
        const Gif g = decodifica(pastas[i] + "/walk.gif");
        ASSERT_EQ(g.atrasos.size(), 135u) << g.erro;
        for (std::size_t k = 0; k + 1 < g.atrasos.size(); k++)
            ASSERT_EQ(g.atrasos[k], casos[i].second)
                << "--fps " << casos[i].first << ", frame " << k + 1;
        EXPECT_EQ(g.atrasos.back(), 300);
        apaga(pastas[i]);
    }
}

namespace {

const char *const kQuatro[] = {"walk.gif", "walk.csv", "walk.html", "trace.txt"};

// A folder whose four names hold old files (and, at `pasta_em`, a folder instead), so that any
// change to them shows.
std::map<std::string, std::string> com_antigos(const std::string &pasta, int pasta_em = -1) {
    for (int i = 0; i < 4; i++) {
        const std::string c = pasta + "/" + kQuatro[i];
        if (i == pasta_em) {
            mkdir(c.c_str(), 0755);
            std::ofstream(c + "/inside") << "kept";
        } else {
            std::ofstream(c) << "old " << kQuatro[i] << ", not to be lost\n";
        }
    }
    return foto(pasta);
}

// Waits until an entry whose name starts with `prefixo` is created in `pasta`; the watch is set
// up by the constructor, before the program starts.
class Criacao {
  public:
    explicit Criacao(const std::string &pasta) : fd_(inotify_init1(IN_NONBLOCK)) {
        inotify_add_watch(fd_, pasta.c_str(), IN_CREATE);
    }
    ~Criacao() { close(fd_); }
    Criacao(const Criacao &) = delete;
    Criacao &operator=(const Criacao &) = delete;
    bool espera(const std::string &prefixo, milliseconds limite) {
        const auto fim = std::chrono::steady_clock::now() + limite;
        alignas(inotify_event) char buf[4096];
        while (std::chrono::steady_clock::now() < fim) {
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, 10) <= 0) continue;
            const ssize_t n = read(fd_, buf, sizeof buf);
            for (ssize_t i = 0; i < n;) {
                const auto *e = reinterpret_cast<const inotify_event *>(buf + i);
                if (e->len > 0 && std::string(e->name).rfind(prefixo, 0) == 0) return true;
                i += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            }
        }
        return false;
    }

  private:
    int fd_;
};

// Whether the process has a handler for signal `s` (its SigCgt mask in /proc).
bool captura_sinal(pid_t pid, int s) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string l; std::getline(in, l);)
        if (l.rfind("SigCgt:", 0) == 0)
            return (std::stoull(l.substr(7), nullptr, 16) >> (s - 1) & 1u) != 0;
    return false;
}

// The pid of this process's youngest child (a Processo just started), from /proc.
pid_t filho_mais_novo() {
    std::ifstream in("/proc/" + std::to_string(getpid()) + "/task/" + std::to_string(getpid()) +
                     "/children");
    pid_t ultimo = -1;
    for (long p = 0; in >> p;)
        ultimo = static_cast<pid_t>(p);
    return ultimo;
}

} // namespace

struct Parada {
    const char *nome;
    int sinal;
    bool escrevendo; // while the film is written; else during the walk, once SDL has started
};

class GravacaoParada : public ::testing::TestWithParam<Parada> {};

// A stopping signal ends the run as killed by that signal (so a shell reports 128 + n), removes
// its temporaries and leaves the folder exactly as it was: during the walk, after SDL has started
// (whose own handlers would swallow it), and while the film is written (at --scale 8 that takes a
// while).
TEST_P(GravacaoParada, EndsByTheSignalWithTheFolderAsItWas) {
    const Parada p = GetParam();
    // The recorder keeps a signal ignored that it was started with ignored; the runner may have.
    std::signal(p.sinal, SIG_DFL);
    const std::string pasta = pasta_nova(std::string("parada_") + p.nome);
    const auto antes = com_antigos(pasta);
    Criacao criacao(pasta);
    Processo proc({QUELVANOS_RECORD_BIN, "--out", pasta, "--scale", "8"});
    const pid_t pid = filho_mais_novo();
    ASSERT_GT(pid, 0);
    if (p.escrevendo) {
        ASSERT_TRUE(criacao.espera(".walk.gif.", kLimite)) << "the film was never begun";
    } else {
        // Handlers are set right after SDL_Init; wait for them, then for a few frames.
        const auto fim = std::chrono::steady_clock::now() + kLimite;
        while (!captura_sinal(pid, p.sinal) && std::chrono::steady_clock::now() < fim)
            std::this_thread::sleep_for(milliseconds(2));
        std::this_thread::sleep_for(milliseconds(100));
        ASSERT_TRUE(foto(pasta) == antes) << "still walking: nothing written yet";
    }
    proc.sinal(p.sinal);
    const auto status = proc.espera(kLimite);
    ASSERT_TRUE(status);
    EXPECT_EQ(codigo(*status), -1000 - p.sinal) << "ended by the signal itself";
    EXPECT_EQ(foto(pasta), antes);
    apaga(pasta);
}

const Parada kParadas[] = {{"int_walking", SIGINT, false}, {"term_walking", SIGTERM, false},
                           {"hup_walking", SIGHUP, false}, {"pipe_walking", SIGPIPE, false},
                           {"int_writing", SIGINT, true},  {"term_writing", SIGTERM, true},
                           {"hup_writing", SIGHUP, true},  {"pipe_writing", SIGPIPE, true}};

INSTANTIATE_TEST_SUITE_P(Casos, GravacaoParada, ::testing::ValuesIn(kParadas),
                         [](const ::testing::TestParamInfo<Parada> &i) {
                             return std::string(i.param.nome);
                         });

class GravacaoIgnorada : public ::testing::TestWithParam<Parada> {};

// A stopping signal that was ignored when the recorder started (as nohup and a script's
// background jobs start it) stays ignored: sent during the walk or while the film is written, it
// changes nothing, and the run ends as usual with its four new files.
TEST_P(GravacaoIgnorada, ASignalIgnoredAtTheStartStaysIgnored) {
    const Parada p = GetParam();
    const std::string pasta = pasta_nova(std::string("ignorada_") + p.nome);
    const auto antes = com_antigos(pasta);
    Criacao criacao(pasta);
    Processo proc({"/bin/bash", "-c", "trap '' " + std::to_string(p.sinal) + "; exec \"$@\"",
                   "bash", QUELVANOS_RECORD_BIN, "--out", pasta, "--scale", "8"});
    if (p.escrevendo) {
        ASSERT_TRUE(criacao.espera(".walk.gif.", kLimite)) << "the film was never begun";
    } else {
        // Once the recorder (not the shell before its exec) has handlers for the other stopping
        // signals, this one has been left alone.
        const int outro = p.sinal == SIGTERM ? SIGINT : SIGTERM;
        const auto gravando = [&] {
            char exe[4096];
            const ssize_t n =
                readlink(("/proc/" + std::to_string(proc.pid()) + "/exe").c_str(), exe, sizeof exe);
            return n > 0 &&
                   std::string(exe, static_cast<std::size_t>(n)).find("quelvanos-record") !=
                       std::string::npos &&
                   captura_sinal(proc.pid(), outro);
        };
        const auto fim = std::chrono::steady_clock::now() + kLimite;
        while (!gravando() && std::chrono::steady_clock::now() < fim)
            std::this_thread::sleep_for(milliseconds(2));
        ASSERT_TRUE(gravando());
        std::this_thread::sleep_for(milliseconds(100));
    }
    kill(proc.pid(), p.sinal);
    const auto status = proc.espera(kLimite);
    ASSERT_TRUE(status);
    EXPECT_EQ(codigo(*status), 0);
    const auto depois = foto(pasta);
    ASSERT_EQ(depois.size(), 4u) << "the four files and nothing else";
    for (const auto &[nome, bytes] : depois)
        EXPECT_NE(bytes, antes.at(nome)) << nome << " was replaced";
    EXPECT_EQ(depois.at("trace.txt"), rastro_de_referencia());
    apaga(pasta);
}

INSTANTIATE_TEST_SUITE_P(Casos, GravacaoIgnorada, ::testing::ValuesIn(kParadas),
                         [](const ::testing::TestParamInfo<Parada> &i) {
                             return std::string(i.param.nome);
                         });

// SIGKILL cannot be caught: the run's temporaries stay. A later run writes its own four files as
// usual and, as no live run holds them, removes them in its commit and says so.
TEST(GravacaoMorta, TemporariesOfAKilledRunGoWithTheNextRunsCommit) {
    const std::string pasta = pasta_nova("sigkill");
    {
        Criacao criacao(pasta);
        Processo proc({QUELVANOS_RECORD_BIN, "--out", pasta, "--scale", "8"});
        ASSERT_TRUE(criacao.espera(".walk.gif.", kLimite));
        proc.sinal(SIGKILL);
        ASSERT_TRUE(proc.espera(kLimite));
    }
    const auto restos = foto(pasta);
    ASSERT_EQ(restos.size(), 1u);
    const std::string resto = restos.begin()->first;
    EXPECT_EQ(resto.rfind(".walk.gif.", 0), 0u) << resto;
    EXPECT_EQ(resto.size(), std::string(".walk.gif.quelvanos-XXXXXX").size()) << resto;
    const Resultado r = grava({"--out", pasta});
    EXPECT_EQ(r.status, 0) << r.erros;
    // Nothing goes from the folder without a word: the summary names what it removed.
    EXPECT_NE(r.saida.find(" in " + pasta + "; removed what a killed run left: " + resto + "\n"),
              std::string::npos)
        << r.saida;
    const auto depois = foto(pasta);
    EXPECT_EQ(depois.size(), 4u);
    EXPECT_EQ(depois.count(resto), 0u) << "left behind";
    apaga(pasta);
}

#if defined(__x86_64__)
namespace {

// One call the recorder made, as the kernel saw it: fsync of the file a descriptor held, or a
// rename from one path to another.
struct Chamada {
    std::string nome, de, para;
};

// The text at `endereco` in the traced process.
std::string texto_em(int mem, unsigned long long endereco) {
    std::string r;
    char c = 0;
    while (r.size() < 4096 && pread(mem, &c, 1, static_cast<off_t>(endereco + r.size())) == 1 &&
           c != '\0')
        r += c;
    return r;
}

// Runs `argv` traced, stopping at every system call of each of its threads (a file may be synced
// on a thread of its own), and returns its exit status and the fsync, fdatasync and rename calls
// it made, in the order the kernel ran them: a sync when it has returned, a rename when it begins.
std::vector<Chamada> rastreia(const std::vector<std::string> &argv, int &status) {
    std::vector<Chamada> chamadas;
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char *> a;
        a.reserve(argv.size() + 1);
        for (const std::string &s : argv)
            a.push_back(const_cast<char *>(s.c_str()));
        a.push_back(nullptr);
        // The leak checker stops the process's threads with ptrace, which a traced process cannot.
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
        execv(a[0], a.data());
        _exit(127);
    }
    int w = 0;
    waitpid(pid, &w, 0); // stopped at the exec
    // ptrace takes its options, and below the signal to deliver, in its data pointer.
    const long bandeiras = PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL | PTRACE_O_TRACECLONE;
    // NOLINTNEXTLINE(performance-no-int-to-ptr)
    void *const opcoes = reinterpret_cast<void *>(bandeiras);
    ptrace(PTRACE_SETOPTIONS, pid, nullptr, opcoes);
    const int mem = open(("/proc/" + std::to_string(pid) + "/mem").c_str(), O_RDONLY);
    // Each thread's place: inside a system call or not, and the sync it is in.
    struct fio {
        bool dentro = false;
        std::string sincroniza; // the synced file, while in fsync or fdatasync
    };
    std::map<pid_t, fio> fios;
    fios[pid];
    ptrace(PTRACE_SYSCALL, pid, nullptr, nullptr);
    for (;;) {
        const pid_t t = waitpid(-1, &w, __WALL);
        if (t < 0 || (t == pid && (WIFEXITED(w) || WIFSIGNALED(w)))) break;
        if (WIFEXITED(w) || WIFSIGNALED(w)) {
            fios.erase(t);
            continue;
        }
        int sinal = 0;
        const int parada = WSTOPSIG(w);
        if (parada == SIGSTOP && fios.count(t) == 0) {
            fios[t]; // a new thread's first stop
        } else if (parada == SIGTRAP && (w >> 16) == PTRACE_EVENT_CLONE) {
            // The thread that made one: the new thread stops on its own.
        } else if (parada != (SIGTRAP | 0x80)) {
            sinal = parada; // a signal for the process: deliver it
        } else {
            fio &f = fios[t];
            user_regs_struct r{};
            ptrace(PTRACE_GETREGS, t, nullptr, &r);
            const auto n = static_cast<long>(r.orig_rax);
            if (!f.dentro) {
                if (n == SYS_fsync || n == SYS_fdatasync) {
                    char alvo[4096];
                    const ssize_t k = readlink(("/proc/" + std::to_string(pid) + "/fd/" +
                                                std::to_string(static_cast<int>(r.rdi)))
                                                   .c_str(),
                                               alvo, sizeof alvo);
                    f.sincroniza = k > 0 ? std::string(alvo, static_cast<std::size_t>(k)) : "";
                } else if (n == SYS_rename) {
                    chamadas.push_back({"rename", texto_em(mem, r.rdi), texto_em(mem, r.rsi)});
                } else if (n == SYS_renameat || n == SYS_renameat2) {
                    chamadas.push_back({"rename", texto_em(mem, r.rsi), texto_em(mem, r.r10)});
                }
            } else if (n == SYS_fsync || n == SYS_fdatasync) {
                chamadas.push_back({"fsync", f.sincroniza, ""});
            }
            f.dentro = !f.dentro;
        }
        // NOLINTNEXTLINE(performance-no-int-to-ptr)
        ptrace(PTRACE_SYSCALL, t, nullptr, reinterpret_cast<void *>(static_cast<long>(sinal)));
    }
    if (mem >= 0) close(mem);
    status = w;
    return chamadas;
}

} // namespace

// Each file is written beside its final name, and synced to disk before any of the four is put
// in place: a crash right after the commit finds the new bytes, not an empty file.
TEST(GravacaoDisco, EachFileIsSyncedBeforeAnyIsPutInPlace) {
    const std::string pasta = pasta_nova("sincronia");
    char real[PATH_MAX];
    ASSERT_NE(realpath(pasta.c_str(), real), nullptr);
    int status = 0;
    const std::vector<Chamada> c = rastreia({QUELVANOS_RECORD_BIN, "--out", real}, status);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << std::hex << status;
    EXPECT_EQ(foto(pasta).size(), 4u);
    // The renames onto the four final names, and where each came from.
    std::map<std::string, std::pair<std::size_t, std::string>> posto;
    for (std::size_t i = 0; i < c.size(); i++)
        for (const char *f : kQuatro)
            if (c[i].nome == "rename" && c[i].para == std::string(real) + "/" + f)
                posto[f] = {i, c[i].de};
    ASSERT_EQ(posto.size(), 4u) << "each final name is renamed onto";
    std::size_t primeiro = c.size();
    for (const auto &[f, r] : posto)
        primeiro = std::min(primeiro, r.first);
    for (const char *f : kQuatro) {
        SCOPED_TRACE(f);
        const std::string &temporario = posto[f].second;
        const std::string prefixo = std::string(real) + "/." + f + ".quelvanos-";
        EXPECT_EQ(temporario.rfind(prefixo, 0), 0u) << temporario;
        EXPECT_EQ(temporario.size(), prefixo.size() + 6) << temporario;
        const auto sincronizado =
            std::find_if(c.begin(), c.begin() + static_cast<std::ptrdiff_t>(primeiro),
                         [&](const Chamada &k) { return k.nome == "fsync" && k.de == temporario; });
        EXPECT_NE(sincronizado, c.begin() + static_cast<std::ptrdiff_t>(primeiro))
            << temporario << " is not synced before the first file is put in place";
    }
    apaga(pasta);
}
#endif

// A final name that is a folder, at each of the four places: nothing is replaced, not even the
// names committed before it; the other three keep their old bytes and no temporary is left.
class GravacaoPastaNoCaminho : public ::testing::TestWithParam<int> {};

TEST_P(GravacaoPastaNoCaminho, NothingIsReplaced) {
    const int i = GetParam();
    const std::string pasta = pasta_nova("pasta_no_caminho_" + std::to_string(i));
    const auto antes = com_antigos(pasta, i);
    const Resultado r = grava({"--out", pasta});
    EXPECT_EQ(r.status, 1) << r.erros;
    EXPECT_EQ(r.erros, "quelvanos-record: " + pasta + "/" + kQuatro[i] + ": Is a directory\n");
    EXPECT_EQ(foto(pasta), antes);
    EXPECT_EQ(foto(pasta + "/" + kQuatro[i]),
              (std::map<std::string, std::string>{{"inside", "kept"}}));
    apaga(pasta);
}

INSTANTIATE_TEST_SUITE_P(Casos, GravacaoPastaNoCaminho, ::testing::Values(0, 1, 2, 3),
                         [](const ::testing::TestParamInfo<int> &i) {
                             std::string n = kQuatro[i.param];
                             std::replace(n.begin(), n.end(), '.', '_');
                             return n;
                         });

// In a sticky folder (as /tmp is) a file of another user cannot be replaced: run as `nobody`
// next to root's file at each place, the run fails on that name and replaces nothing.
TEST(GravacaoPastaPegajosa, AnotherUsersFileStopsTheWholeCommit) {
    if (geteuid() != 0) GTEST_SKIP() << "needs root, to own a file that the run as nobody cannot";
    const passwd *ninguem = getpwnam("nobody");
    if (ninguem == nullptr) GTEST_SKIP() << "no user nobody to run as";
    // nobody gets only what nobody can read: a checkout in a home folder closed to others hides
    // the build's recorder and the tree's leak suppressions, so both run from a copy in the
    // scratch folder.
    const std::string dele = pasta_nova("pegajosa_programa");
    const std::string gravador = dele + "/quelvanos-record";
    const std::string supressoes = dele + "/lsan.supp";
    std::filesystem::copy_file(QUELVANOS_RECORD_BIN, gravador);
    std::filesystem::copy_file(QUELVANOS_LSAN_SUPPRESSIONS, supressoes);
    ASSERT_EQ(chmod(gravador.c_str(), 0755), 0);
    ASSERT_EQ(chmod(supressoes.c_str(), 0644), 0);
    for (int i = 0; i < 4; i++) {
        const std::string pasta = pasta_nova("pegajosa_" + std::to_string(i));
        chmod(pasta.c_str(), 01777);
        com_antigos(pasta);
        for (int j = 0; j < 4; j++) {
            if (j != i) {
                ASSERT_EQ(
                    chown((pasta + "/" + kQuatro[j]).c_str(), ninguem->pw_uid, ninguem->pw_gid), 0);
            }
        }
        const auto antes = foto(pasta);
        const Resultado r =
            grava({"--out", pasta},
                  {"LSAN_OPTIONS=suppressions='" + supressoes + "':print_suppressions=0"},
                  "set -- /usr/bin/setpriv --reuid=" + std::to_string(ninguem->pw_uid) +
                      " --regid=" + std::to_string(ninguem->pw_gid) + " --clear-groups -- '" +
                      gravador + "' \"${@:2}\"");
        EXPECT_EQ(r.status, 1) << r.erros;
        EXPECT_EQ(r.erros,
                  "quelvanos-record: " + pasta + "/" + kQuatro[i] + ": Operation not permitted\n");
        EXPECT_EQ(foto(pasta), antes) << "root's file at " << kQuatro[i];
        apaga(pasta);
    }
    apaga(dele);
}

// Every write the recorder makes on its own behalf is checked: what fails says why on standard
// error and gives status 1.
struct SaidaCheia {
    const char *nome;
    std::vector<std::string> args;
    std::string prefixo;
    int status;
    const char *diz; // what standard error holds (all of it)
    bool escreve;    // whether the four files are (and stay) written
};

class GravacaoSaidaCheia : public ::testing::TestWithParam<SaidaCheia> {};

TEST_P(GravacaoSaidaCheia, SaysWhyAndEndsWithStatusOne) {
    const SaidaCheia c = GetParam();
    const std::string pasta = pasta_nova(std::string("cheia_") + c.nome);
    std::vector<std::string> args{"--out", pasta};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Resultado r = grava(args, {}, c.prefixo);
    EXPECT_EQ(r.status, c.status);
    std::string diz = c.diz;
    const std::size_t marca = diz.find("DIR");
    if (marca != std::string::npos) diz.replace(marca, 3, pasta);
    EXPECT_EQ(r.erros, diz);
    EXPECT_EQ(foto(pasta).size(), c.escreve ? 4u : 0u);
    apaga(pasta);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, GravacaoSaidaCheia,
    ::testing::Values(
        SaidaCheia{"summary",
                   {},
                   "exec >/dev/full",
                   1,
                   "quelvanos-record: the files are in place in DIR, but this summary could not be "
                   "written: No space left on device\n",
                   true},
        SaidaCheia{"help",
                   {"--help"},
                   "exec >/dev/full",
                   1,
                   "quelvanos-record: cannot write to standard output: No space left on device\n",
                   false},
        SaidaCheia{"usage", {"--fps", "0"}, "exec 2>/dev/full", 1, "", false},
        // A pipe whose reader has gone (`| true`): SIGPIPE after the commit ends nothing, the
        // summary fails with EPIPE. The reader is a FIFO's, closed before the recorder starts.
        SaidaCheia{"reader_gone",
                   {},
                   "f=$(mktemp -u) && mkfifo \"$f\" && exec 3<>\"$f\" >\"$f\" 3<&- && rm \"$f\"",
                   1,
                   "quelvanos-record: the files are in place in DIR, but this summary could not be "
                   "written: Broken pipe\n",
                   true}),
    [](const ::testing::TestParamInfo<SaidaCheia> &i) { return std::string(i.param.nome); });

// Started with standard input, output or error closed, it opens /dev/null in its place first,
// so no file it writes can take that number (and receive a message meant for the terminal).
class GravacaoDescritorFechado : public ::testing::TestWithParam<int> {};

TEST_P(GravacaoDescritorFechado, IsReopenedOnDevNull) {
    const int fd = GetParam();
    const std::string pasta = pasta_nova("fechado_" + std::to_string(fd));
    Processo proc({QUELVANOS_RECORD_BIN, "--out", pasta, "--scale", "4"}, {}, {Redirecao{fd, ""}});
    const pid_t pid = filho_mais_novo();
    const std::string proc_dir = "/proc/" + std::to_string(pid);
    // Once the recorder runs (not the test's child before exec), see what its descriptor is.
    std::string alvo;
    const auto fim = std::chrono::steady_clock::now() + kLimite;
    char buf[4096];
    while (alvo.empty() && proc.vivo() && std::chrono::steady_clock::now() < fim) {
        const ssize_t e = readlink((proc_dir + "/exe").c_str(), buf, sizeof buf);
        if (e > 0 && std::string(buf, static_cast<std::size_t>(e)).find("quelvanos-record") !=
                         std::string::npos) {
            std::this_thread::sleep_for(milliseconds(200));
            const ssize_t n =
                readlink((proc_dir + "/fd/" + std::to_string(fd)).c_str(), buf, sizeof buf);
            alvo = n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : "(closed)";
        }
    }
    EXPECT_EQ(alvo, "/dev/null");
    const auto status = proc.espera(kLimite);
    ASSERT_TRUE(status);
    EXPECT_EQ(codigo(*status), 0);
    EXPECT_EQ(foto(pasta).size(), 4u);
    apaga(pasta);
}

const char *const kDescritores[] = {"stdin", "stdout", "stderr"};
INSTANTIATE_TEST_SUITE_P(Casos, GravacaoDescritorFechado, ::testing::Values(0, 1, 2),
                         [](const ::testing::TestParamInfo<int> &i) {
                             return std::string(kDescritores[i.param]);
                         });

// Out of memory (an address space limit) is said in one line, status 1, with the folder as it
// was: from the smallest limit that lets the whole run through, down, every run either succeeds
// or fails that way, until the media library cannot even be loaded. The address sanitizer
// reserves more address space than any limit allows, so its build has no such test at all
// (rather than one that is always skipped); the other builds run it.
#if !defined(__SANITIZE_ADDRESS__)
TEST(GravacaoSemMemoria, SaysOutOfMemoryAndLeavesTheFolderAsItWas) {
    const std::string pasta = pasta_nova("memoria");
    const auto antes = com_antigos(pasta);
    auto roda = [&](long kb) {
        return grava({"--out", pasta}, {}, "ulimit -v " + std::to_string(kb));
    };
    // The smallest limit (to 1 MB) at which the run goes through.
    long baixo = 8000, alto = 400000;
    ASSERT_EQ(roda(alto).status, 0);
    com_antigos(pasta);
    while (alto - baixo > 1000) {
        const long meio = (baixo + alto) / 2;
        if (roda(meio).status == 0) {
            alto = meio;
            com_antigos(pasta);
        } else {
            baixo = meio;
        }
    }
    int sem_memoria = 0;
    for (long kb = alto - 1000; kb > 0; kb -= 1000) {
        const Resultado r = roda(kb);
        // Below this the media library or the loader fails before any code of ours runs.
        if (r.erros.find("Failed loading SDL2") != std::string::npos ||
            r.erros.find("error while loading shared libraries") != std::string::npos)
            break;
        ASSERT_EQ(r.status, 1) << kb << " KB: " << r.erros;
        EXPECT_EQ(std::count(r.erros.begin(), r.erros.end(), '\n'), 1) << r.erros;
        EXPECT_EQ(r.erros.rfind("quelvanos-record: ", 0), 0u) << r.erros;
        if (r.erros == "quelvanos-record: out of memory\n") sem_memoria++;
        ASSERT_EQ(foto(pasta), antes) << kb << " KB";
    }
    EXPECT_GT(sem_memoria, 0) << "no limit reached our own allocations";
    apaga(pasta);
}
#endif

// Any world, start and target: the recording runs to the walk's true end. Its trace is the core's
// own walk of that world byte for byte, its table the steps of that trace along the trail the core
// leaves, and its film every frame from the start-up world to the one after the last step.
struct Caminho {
    const char *nome;
    std::vector<std::string> args;
    unsigned semente;
    int xi, yi, xf, yf;
    caminhada::fim fim;
    std::size_t passos; // rows of the table: for a cycle, the steps to it and one period
    const char *resumo; // what the summary line says of the end
};

class GravacaoCaminho : public ::testing::TestWithParam<Caminho> {};

TEST_P(GravacaoCaminho, CoversTheWalkToItsEnd) {
    const Caminho c = GetParam();
    const std::string pasta = pasta_nova(std::string("caminho_") + c.nome);
    std::vector<std::string> args{"--out", pasta};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const Resultado r = grava(args);
    ASSERT_EQ(r.status, 0) << r.erros;
    EXPECT_NE(r.saida.find(std::to_string(c.passos + 1) + " frames, " + std::to_string(c.passos) +
                           " steps, " + c.resumo + ";"),
              std::string::npos)
        << r.saida;

    GradeGuardada g;
    inicio::prepara_mundo(g.g(), c.semente, c.xi, c.yi, c.xf, c.yf);
    std::ostringstream rastro;
    const caminhada::desfecho d = caminhada::ate_o_fim(g.g(), c.xi, c.yi, c.xf, c.yf, &rastro);
    ASSERT_EQ(d.como, c.fim);
    EXPECT_EQ(static_cast<std::size_t>(d.passos + d.periodo), c.passos);
    EXPECT_EQ(le_arquivo(pasta + "/trace.txt"), rastro.str());

    std::string cabecalho;
    const std::vector<Linha> linhas = le_csv(le_arquivo(pasta + "/walk.csv"), cabecalho);
    const std::vector<std::string> p = passos(rastro.str());
    ASSERT_EQ(linhas.size(), c.passos);
    ASSERT_EQ(p.size(), c.passos);
    std::set<std::pair<int, int>> trilha, tabela;
    for (std::uint32_t x = 0; x < X; x++)
        for (std::uint32_t y = 0; y < Y; y++)
            if (g.g()[x][y][2] == -3) trilha.insert({x, y});
    int x = c.xi, y = c.yi;
    for (std::size_t k = 0; k < linhas.size(); k++) {
        const Linha &l = linhas[k];
        ASSERT_EQ(l.campos.size(), 14u);
        EXPECT_EQ(std::make_pair(l.num(1), l.num(2)), std::make_pair(x, y)) << "row " << k + 1;
        std::string texto = l.campos[3] + " ";
        for (std::size_t i = 4; i < 10; i++)
            texto += l.campos[i] + " ";
        EXPECT_EQ(texto + "\n" + l.campos[10], p[k]) << "row " << k + 1;
        x = l.num(12);
        y = l.num(13);
        tabela.insert({x, y});
    }
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(d.x, d.y)) << "the last row ends at the end";
    EXPECT_EQ(tabela, trilha);

    const Gif f = decodifica(pasta + "/walk.gif");
    ASSERT_EQ(f.erro, "");
    ASSERT_EQ(f.quadros.size(), c.passos + 1);
    auto trilha_em = [](const Picture &q) {
        std::set<std::pair<int, int>> t;
        for (int qy = 0; qy < q.h; qy++)
            for (int qx = 0; qx < q.w; qx++) {
                const std::uint8_t *px = q.at(qx, qy);
                if (px[0] == 112 && px[1] == 128 && px[2] == 144) t.insert({qx, qy});
            }
        return t;
    };
    EXPECT_TRUE(trilha_em(f.quadros.front()).empty()) << "the start-up world has no trail";
    EXPECT_EQ(trilha_em(f.quadros.back()), trilha) << "the last frame shows the whole trail";
    for (std::size_t k = 0; k + 1 < f.quadros.size(); k++) {
        Picture esperado = f.quadros[k];
        std::uint8_t *px = esperado.at(linhas[k].num(12), linhas[k].num(13));
        px[0] = 112;
        px[1] = 128;
        px[2] = 144;
        ASSERT_TRUE(mesma_imagem(f.quadros[k + 1], esperado,
                                 std::string("caminho_") + c.nome + "_" + std::to_string(k + 2)));
    }
    apaga(pasta);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, GravacaoCaminho,
    ::testing::Values(Caminho{"arrives",
                              {"--seed", "4294967295", "--start", "100,500", "--target=560,100"},
                              4294967295u,
                              100,
                              500,
                              560,
                              100,
                              caminhada::fim::chegou,
                              165,
                              "arrived at (558, 102)"},
                      Caminho{"stops",
                              {"--target", "10,10"},
                              87,
                              16,
                              300,
                              10,
                              10,
                              caminhada::fim::parou,
                              74,
                              "stopped for good at (16, 596)"},
                      Caminho{"cycles",
                              {"--start=16,300", "--target", "90,30"},
                              87,
                              16,
                              300,
                              90,
                              30,
                              caminhada::fim::ciclo,
                              53,
                              "cycles: after step 51 a period of 2 steps comes back at (74, 139)"}),
    [](const ::testing::TestParamInfo<Caminho> &i) { return std::string(i.param.nome); });

// The defaults spelled out are the defaults: the same four files, byte for byte.
TEST(GravacaoCaminhoPadrao, TheDefaultsGivenAsOptionsChangeNoByte) {
    const std::string a = pasta_nova("sem_opcoes"), b = pasta_nova("com_opcoes");
    ASSERT_EQ(grava({"--out", a}).status, 0);
    ASSERT_EQ(
        grava({"--out", b, "--seed", "87", "--start", "16,300", "--target", "530,280"}).status, 0);
    EXPECT_EQ(foto(a), foto(b));
    EXPECT_EQ(le_arquivo(a + "/trace.txt"), rastro_de_referencia());
    apaga(a);
    apaga(b);
}

// Worlds of any patch count, none to the most allowed: each recording is the core's own walk of
// the seed's world with that many patches (its trace byte for byte, a row per step, a frame more
// than the steps), and --patches 300 changes no byte of the default recording.
TEST(GravacaoManchas, EachPatchCountRecordsTheCoresWalkOfItsWorld) {
    struct Caso {
        int manchas;
        unsigned semente;
    };
    const std::vector<Caso> casos = {{0, 87},    {1, 87},      {150, 87},          {300, 87},
                                     {1000, 87}, {100000, 87}, {1000, 4294967295u}};
    std::vector<std::string> pastas;
    std::vector<std::unique_ptr<Processo>> processos;
    for (const Caso &c : casos) {
        pastas.push_back(pasta_nova("manchas_" + std::to_string(pastas.size())));
        processos.push_back(std::make_unique<Processo>(std::vector<std::string>{
            QUELVANOS_RECORD_BIN, "--out", pastas.back(), "--patches", std::to_string(c.manchas),
            "--seed", std::to_string(c.semente)}));
    }
    const std::string padrao = pasta_nova("manchas_padrao");
    ASSERT_EQ(grava({"--out", padrao}).status, 0);
    for (std::size_t i = 0; i < casos.size(); i++) {
        const Caso &c = casos[i];
        SCOPED_TRACE("--patches " + std::to_string(c.manchas) + " --seed " +
                     std::to_string(c.semente));
        const auto status = processos[i]->espera(kLimite);
        ASSERT_TRUE(status && codigo(*status) == 0);
        GradeGuardada g;
        inicio::prepara_mundo(g.g(), c.semente, 16, 300, 530, 280, c.manchas);
        std::ostringstream rastro;
        const caminhada::desfecho d = caminhada::ate_o_fim(g.g(), 16, 300, 530, 280, &rastro);
        EXPECT_EQ(le_arquivo(pastas[i] + "/trace.txt"), rastro.str());
        std::string cabecalho;
        const std::size_t passos = static_cast<std::size_t>(d.passos + d.periodo);
        EXPECT_EQ(le_csv(le_arquivo(pastas[i] + "/walk.csv"), cabecalho).size(), passos);
        const Gif f = decodifica(pastas[i] + "/walk.gif");
        ASSERT_EQ(f.erro, "");
        EXPECT_EQ(f.quadros.size(), passos + 1);
        if (c.manchas == 300 && c.semente == 87) {
            EXPECT_EQ(foto(pastas[i]), foto(padrao));
            EXPECT_EQ(le_arquivo(pastas[i] + "/trace.txt"), rastro_de_referencia());
        }
        if (c.manchas == 0) {
            // Bare ground: the first frame is the world of no patch, white but for the robot.
            std::size_t claros = 0;
            for (std::size_t k = 0; k < f.quadros.front().rgb.size(); k += 3)
                if (f.quadros.front().rgb[k] == f.quadros.front().rgb[0]) claros++;
            EXPECT_GT(claros, f.quadros.front().rgb.size() / 3 - 100);
        }
        apaga(pastas[i]);
    }
    apaga(padrao);
}

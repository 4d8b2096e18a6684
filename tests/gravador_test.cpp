// quelvanos-record as a process: the GIF decoded by giflib and composed frame by frame, the CSV
// against the trace and the trail, the options and their errors, and failed writes.
#include "mundo.h"
#include "processo.h"
#include "quadros.h"
#include "rastro.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const milliseconds kLimite(60000);

// A fresh, empty folder under the test's temporary directory.
std::string pasta_nova(const std::string &nome) {
    std::string p = ::testing::TempDir() + "quelvanos_rec_" + std::to_string(getpid()) + "_" + nome;
    Processo({"/bin/rm", "-rf", p}).espera(kLimite);
    mkdir(p.c_str(), 0755);
    return p;
}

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
        OpcaoRuim{"fps_word", {"--fps", "fast"}}, OpcaoRuim{"fps_decimal", {"--fps", "2.5"}},
        OpcaoRuim{"fps_negative", {"--fps", "-5"}}, OpcaoRuim{"fps_empty", {"--fps="}},
        OpcaoRuim{"fps_huge", {"--fps", "99999999999999999999"}},
        OpcaoRuim{"hold_negative", {"--hold", "-1"}}, OpcaoRuim{"hold_over", {"--hold", "60.01"}},
        OpcaoRuim{"hold_exponent", {"--hold", "1e1"}}, OpcaoRuim{"hold_dot", {"--hold", "3."}},
        OpcaoRuim{"hold_nan", {"--hold", "nan"}}, OpcaoRuim{"scale_zero", {"--scale", "0"}},
        OpcaoRuim{"scale_nine", {"--scale", "9"}}, OpcaoRuim{"out_missing", {"--out"}},
        OpcaoRuim{"out_empty", {"--out="}}, OpcaoRuim{"help_value", {"--help=yes"}}),
    [](const ::testing::TestParamInfo<OpcaoRuim> &i) { return std::string(i.param.nome); });

TEST(GravacaoBordas, TheLimitsOfEachOptionAreAccepted) {
    const std::string pasta = pasta_nova("limites");
    EXPECT_EQ(grava({"--out", pasta, "--fps", "100", "--hold", "0", "--scale", "1"}).status, 0);
    const Gif g = decodifica(pasta + "/walk.gif");
    ASSERT_EQ(g.atrasos.size(), 135u);
    EXPECT_EQ(g.atrasos.front(), 1);
    EXPECT_EQ(g.atrasos.back(), 0);
    EXPECT_EQ(grava({"--out", pasta, "--fps", "1", "--hold", "60"}).status, 0);
    EXPECT_EQ(decodifica(pasta + "/walk.gif").atrasos.back(), 6000);
    Processo({"/bin/rm", "-rf", pasta}).espera(kLimite);
}

struct Falha {
    const char *nome;
    std::string prefixo; // shell commands before the recorder starts
    bool pasta_existe;   // whether --out names an existing folder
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
    EXPECT_NE(r.erros.find(alvo), std::string::npos) << "names the file: " << r.erros;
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
    ::testing::Values(Falha{"no_folder", "", false, "No such file or directory"},
                      Falha{"full", "ulimit -f 8", true, "File too large"},
                      Falha{"tiny", "ulimit -f 40", true, "File too large"}),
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

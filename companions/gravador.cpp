// quelvanos-record: runs the program's own walk off screen and writes it as a film (walk.gif),
// a table (walk.csv), a step-through page (walk.html) and the step trace (trace.txt).
#include "constantes.h"
#include "filme.h"
#include "inicio.h"
#include "quelvano.h"
#include "tabela.h"
#include "video.h"
#include "visor.h"

#include <SDL.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <iostream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

int terreno[X][Y][IT];
int caixa[C][IC];

const char *const kUso =
    "usage: quelvanos-record [--out DIR] [--fps N] [--hold SECONDS] [--scale K]\n"
    "\n"
    "Runs the walk off screen and writes into DIR (default: the current directory):\n"
    "  walk.gif   every frame, looping; --scale K makes each cell K x K pixels\n"
    "  walk.csv   one row per step: position, headings, the six box densities\n"
    "  walk.html  a page to step through the walk in a browser\n"
    "  trace.txt  the step trace, as the program writes it\n"
    "\n"
    "  --out DIR        folder to write into; it must exist\n"
    "  --fps N          frames per second of the film, 1 to 100 (default 20)\n"
    "  --hold SECONDS   how long the last frame stays, 0 to 60, decimals allowed (default 3)\n"
    "  --scale K        pixels per cell in the film, 1 to 8 (default 1)\n"
    "  --help           this text\n";

struct Opcoes {
    std::string pasta = ".";
    int fps = 20;
    double espera = 3.0;
    int escala = 1;
};

[[noreturn]] void erro_de_uso(const std::string &motivo) {
    std::fprintf(stderr, "quelvanos-record: %s (see --help)\n", motivo.c_str());
    std::exit(2);
}

// Whole numbers only: digits, nothing else, within [minimo, maximo].
bool inteiro(const std::string &texto, int minimo, int maximo, int &valor) {
    if (texto.empty() || texto.size() > 9) return false;
    for (char c : texto)
        if (c < '0' || c > '9') return false;
    const long v = std::strtol(texto.c_str(), nullptr, 10);
    if (v < minimo || v > maximo) return false;
    valor = static_cast<int>(v);
    return true;
}

// Digits with at most one decimal point between them, within [0, maximo].
bool decimal(const std::string &texto, double maximo, double &valor) {
    if (texto.empty() || texto.size() > 20) return false;
    int pontos = 0;
    for (char c : texto) {
        if (c == '.') {
            pontos++;
        } else if (c < '0' || c > '9') {
            return false;
        }
    }
    if (pontos > 1 || texto.front() == '.' || texto.back() == '.') return false;
    const double v = std::strtod(texto.c_str(), nullptr);
    if (!(v >= 0.0 && v <= maximo)) return false;
    valor = v;
    return true;
}

Opcoes le_opcoes(int argc, char *argv[]) {
    Opcoes o;
    for (int i = 1; i < argc; i++) {
        std::string nome = argv[i];
        std::string valor;
        bool tem_valor = false;
        const std::size_t igual = nome.find('=');
        if (nome.rfind("--", 0) == 0 && igual != std::string::npos) {
            valor = nome.substr(igual + 1);
            nome = nome.substr(0, igual);
            tem_valor = true;
        }
        if (nome == "--help" && !tem_valor) {
            std::fputs(kUso, stdout);
            std::exit(std::fflush(stdout) == 0 ? 0 : 1);
        }
        if (nome.empty() || nome[0] != '-')
            erro_de_uso("unexpected argument '" + nome + "': the folder goes after --out");
        if (nome != "--out" && nome != "--fps" && nome != "--hold" && nome != "--scale")
            erro_de_uso("unknown option '" + std::string(argv[i]) + "'");
        if (!tem_valor) {
            if (i + 1 >= argc) erro_de_uso(nome + " needs a value");
            valor = argv[++i];
        }
        if (nome == "--out") {
            if (valor.empty()) erro_de_uso("--out needs a folder");
            o.pasta = valor;
        } else if (nome == "--fps") {
            if (!inteiro(valor, 1, 100, o.fps))
                erro_de_uso("--fps takes a whole number from 1 to 100, not '" + valor + "'");
        } else if (nome == "--hold") {
            if (!decimal(valor, 60.0, o.espera))
                erro_de_uso("--hold takes seconds from 0 to 60, not '" + valor + "'");
        } else if (!inteiro(valor, 1, 8, o.escala)) {
            erro_de_uso("--scale takes a whole number from 1 to 8, not '" + valor + "'");
        }
    }
    return o;
}

// The window surface's pixels as 0xRRGGBB, row after row, through its own format.
std::vector<std::uint32_t> rgb_da_tela(SDL_Surface *tela) {
    const SDL_PixelFormat *f = tela->format;
    std::vector<std::uint32_t> rgb(static_cast<std::size_t>(tela->w) * tela->h);
    auto canal = [](Uint32 p, Uint32 mascara, Uint8 desloca, Uint8 perda) {
        const Uint32 v = ((p & mascara) >> desloca) << perda;
        return v & 0xFFu;
    };
    for (int y = 0; y < tela->h; y++) {
        const Uint32 *linha =
            reinterpret_cast<const Uint32 *>(static_cast<const Uint8 *>(tela->pixels) +
                                             static_cast<std::ptrdiff_t>(y) * tela->pitch);
        std::uint32_t *destino = rgb.data() + static_cast<std::size_t>(y) * tela->w;
        for (int x = 0; x < tela->w; x++) {
            const Uint32 p = linha[x];
            destino[x] = canal(p, f->Rmask, f->Rshift, f->Rloss) << 16 |
                         canal(p, f->Gmask, f->Gshift, f->Gloss) << 8 |
                         canal(p, f->Bmask, f->Bshift, f->Bloss);
        }
    }
    return rgb;
}

// A file written beside its final name and renamed into place only when every file is complete.
struct Saida {
    std::string nome;
    std::string final;
    std::string temporario;
    std::function<bool(std::FILE *, std::string &)> escreve;
};

void remove_temporarios(const std::vector<Saida> &saidas) {
    for (const Saida &s : saidas)
        if (!s.temporario.empty()) unlink(s.temporario.c_str());
}

[[noreturn]] void falha(const std::vector<Saida> &saidas, const std::string &arquivo,
                        const std::string &motivo) {
    remove_temporarios(saidas);
    std::fprintf(stderr, "quelvanos-record: %s: %s\n", arquivo.c_str(), motivo.c_str());
    std::exit(1);
}

bool escreve_texto(std::FILE *f, const std::string &texto, std::string &erro) {
    if (std::fwrite(texto.data(), 1, texto.size(), f) != texto.size()) {
        erro = std::strerror(errno);
        return false;
    }
    return true;
}

long tamanho(const std::string &caminho) {
    struct stat st {};
    return stat(caminho.c_str(), &st) == 0 ? static_cast<long>(st.st_size) : -1;
}

} // namespace

int main(int argc, char *argv[]) {
    inicio::garante_descritores_padrao();
    const Opcoes o = le_opcoes(argc, argv);
    // A size limit must fail the write, not kill the process before it can clean up.
    std::signal(SIGXFSZ, SIG_IGN);

    struct stat pasta {};
    const bool existe = stat(o.pasta.c_str(), &pasta) == 0;
    if (!existe || !S_ISDIR(pasta.st_mode)) {
        const int erro = existe ? ENOTDIR : errno;
        std::fprintf(stderr, "quelvanos-record: %s: %s (--out takes an existing folder)\n",
                     o.pasta.c_str(), std::strerror(erro));
        return 1;
    }

    // Always off screen, whatever the environment asks for: the frames are the surface's pixels.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) < 0) {
        std::fprintf(stderr, "quelvanos-record: cannot start SDL: %s\n", SDL_GetError());
        return 1;
    }
    std::atexit(SDL_Quit);
    SDL_Surface *tela = SDL_SetVideoMode(600, 600, 32, SDL_HWSURFACE | SDL_DOUBLEBUF);
    if (tela == nullptr || tela->format->BytesPerPixel != 4) {
        std::fprintf(stderr, "quelvanos-record: cannot set the 600 x 600 x 32 video mode: %s\n",
                     SDL_GetError());
        return 1;
    }

    quelvano r;
    inicio::prepara_mundo(terreno, r);
    int chegou_no_fim = 0;
    float ang_grau_anterior = 360.0f;

    filme f(tela->w, tela->h);
    tabela t;
    std::string rastro;
    std::string erro;
    std::ostringstream capturado;
    std::streambuf *antes = std::cout.rdbuf(capturado.rdbuf());
    // Paint, then step, as the program's frames do; the frame before the arriving step is the
    // last, and it shows the whole trail. The bound only guards against a walk that never ends.
    for (int quadro = 0; quadro < 100000; quadro++) {
        video::draw_terreno(tela, terreno);
        if (SDL_MUSTLOCK(tela) && SDL_LockSurface(tela) < 0) break;
        const bool ok = f.adiciona(rgb_da_tela(tela), erro);
        if (SDL_MUSTLOCK(tela)) SDL_UnlockSurface(tela);
        if (!ok) {
            std::cout.rdbuf(antes);
            std::fprintf(stderr, "quelvanos-record: %s\n", erro.c_str());
            return 1;
        }
        const int x = r.xi, y = r.yi;
        capturado.str("");
        quelvano::escolha e;
        r.anda(terreno, caixa, &chegou_no_fim, &ang_grau_anterior, &e);
        const std::string texto = capturado.str();
        rastro += texto;
        if (chegou_no_fim != 0 || texto.empty()) break;
        if (!t.adiciona(x, y, texto, e.quero_ir_pra_onde, e.area_de_menor_densidade, r.xi, r.yi)) {
            std::cout.rdbuf(antes);
            std::fprintf(stderr, "quelvanos-record: step %zu wrote an unexpected trace\n",
                         t.linhas().size() + 1);
            return 1;
        }
    }
    std::cout.rdbuf(antes);
    if (chegou_no_fim == 0) {
        std::fprintf(stderr, "quelvanos-record: the robot never arrived\n");
        return 1;
    }

    const int atraso = static_cast<int>(std::lround(100.0 / o.fps));
    const int espera = static_cast<int>(std::lround(o.espera * 100.0));
    const std::string csv = t.csv();
    const std::string html = visor::pagina(f, t);
    std::vector<Saida> saidas = {
        {"walk.gif", "", "",
         [&](std::FILE *a, std::string &e) { return f.grava(a, atraso, espera, o.escala, e); }},
        {"walk.csv", "", "",
         [&](std::FILE *a, std::string &e) { return escreve_texto(a, csv, e); }},
        {"walk.html", "", "",
         [&](std::FILE *a, std::string &e) { return escreve_texto(a, html, e); }},
        {"trace.txt", "", "",
         [&](std::FILE *a, std::string &e) { return escreve_texto(a, rastro, e); }},
    };
    for (Saida &s : saidas) {
        s.final = o.pasta + "/" + s.nome;
        std::string modelo = o.pasta + "/." + s.nome + ".XXXXXX";
        std::vector<char> caminho(modelo.begin(), modelo.end());
        caminho.push_back('\0');
        const int fd = mkstemp(caminho.data());
        if (fd < 0) falha(saidas, s.final, std::strerror(errno));
        s.temporario = caminho.data();
        // mkstemp makes the file private; the results are ordinary files like any other.
        const mode_t mascara = umask(0);
        umask(mascara);
        fchmod(fd, 0666 & ~mascara);
        std::FILE *a = fdopen(fd, "wb");
        if (a == nullptr) {
            close(fd);
            falha(saidas, s.final, std::strerror(errno));
        }
        std::string motivo;
        errno = 0;
        bool ok = s.escreve(a, motivo);
        if (ok && std::fflush(a) != 0) {
            ok = false;
            motivo = std::strerror(errno);
        }
        if (ok && fsync(fileno(a)) != 0 && errno != EINVAL) {
            ok = false;
            motivo = std::strerror(errno);
        }
        const int fechou = std::fclose(a);
        if (ok && fechou != 0) {
            ok = false;
            motivo = std::strerror(errno);
        }
        if (!ok) falha(saidas, s.final, motivo);
    }
    for (Saida &s : saidas) {
        if (std::rename(s.temporario.c_str(), s.final.c_str()) != 0)
            falha(saidas, s.final, std::strerror(errno));
        s.temporario.clear();
    }

    std::printf("quelvanos-record: %zu frames, %zu steps; walk.gif %ld bytes, walk.csv %ld bytes, "
                "walk.html %ld bytes, trace.txt %ld bytes, in %s\n",
                f.quadros(), t.linhas().size(), tamanho(saidas[0].final), tamanho(saidas[1].final),
                tamanho(saidas[2].final), tamanho(saidas[3].final), o.pasta.c_str());
    return std::fflush(stdout) == 0 ? 0 : 1;
}

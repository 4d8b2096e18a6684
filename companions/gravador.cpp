// quelvanos-record: walks the robot off screen, as the program does, to the walk's end, and writes
// it as a film (walk.gif), a table (walk.csv), a step-through page (walk.html) and the step trace
// (trace.txt), all four or none.
#include "caminhada.h"
#include "constantes.h"
#include "escrita.h"
#include "filme.h"
#include "inicio.h"
#include "mensagens.h"
#include "opcoes.h"
#include "regra.h"
#include "tabela.h"
#include "terreno.h"
#include "video.h"
#include "visor.h"

#include <SDL.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The one world of the run, with static storage because X x Y x IT ints are a lot for a stack.
// inicio::prepara_mundo fills it, the walker in caminha works on it and filma paints it, so those
// three must get the same array for the film to show the walk.
int terreno[X][Y][IT];

const char *const kUso =
    "usage: quelvanos-record [--out DIR] [--fps N] [--hold SECONDS] [--scale K]\n"
    "                        [--seed N] [--patches N] [--start X,Y] [--target X,Y]\n"
    "\n"
    "Walks the robot off screen to the end of its walk and writes into DIR (default: the\n"
    "current directory):\n"
    "  walk.gif   every frame, looping; --scale K makes each cell K x K pixels\n"
    "  walk.csv   one row per step: position, headings, the six box densities\n"
    "  walk.html  a page to step through the walk in a browser\n"
    "  trace.txt  the step trace, as the program writes it\n"
    "\n"
    "  --out DIR        folder to write into; it must exist\n"
    "  --fps N          frames per second of the film, 1 to 50 (default 20)\n"
    "  --hold SECONDS   how long the last frame stays, 0 or 0.02 to 60, decimals allowed\n"
    "                   (default 3; 0: as long as the other frames)\n"
    "  --scale K        pixels per cell in the film, 1 to 8 (default 1)\n"
    "  --seed N         the world's seed, 0 to 4294967295 (default 87)\n"
    "  --patches N      vegetation patches in the world, 0 to 100000 (default 300, the\n"
    "                   program's); fewer are the first patches of the same seed's world\n"
    "  --start X,Y      where the robot starts, 0 to 599 each (default 16,300)\n"
    "  --target X,Y     where it walks to, 0 to 599 each (default 530,280)\n"
    "  --help           this text\n"
    "  --version        the version\n";

// What the command line asks for.
struct pedido {
    std::string pasta = ".";
    int fps = 20;
    double espera = 3.0;
    int escala = 1;
    unsigned semente = inicio::SEMENTE_PADRAO;
    int manchas = terreno::MANCHAS_PADRAO;
    int xi = 16, yi = 300, xf = 530, yf = 280;
    // The rule the walk is walked by.
    ::regra regra;
};

// Binds each option to a field of `p`, then lets opcoes::le fill in those that the command line
// names; the others keep their defaults. The options hold references into `p`, so it is declared
// before them and outlives them.
pedido le_pedido(int argc, char *argv[]) {
    pedido p;
    const quelvano padrao;
    p.xi = padrao.xi;
    p.yi = padrao.yi;
    p.xf = padrao.xf;
    p.yf = padrao.yf;
    opcoes o(kUso, "the folder goes after --out");
    o.texto("--out", "a folder", p.pasta);
    o.inteiro("--fps", 1, 50, p.fps,
              ": a frame lasts whole hundredths of a second, and browsers play frames shorter "
              "than 2 hundredths at 10 fps");
    o.decimal("--hold", 0.0, 60.0, p.espera);
    o.inteiro("--scale", 1, 8, p.escala);
    // The bounds are unsigned like the seed itself: 4294967295 does not fit a signed 32-bit int.
    o.inteiro("--seed", 0u, 4294967295u, p.semente);
    o.inteiro("--patches", 0, terreno::MAX_MANCHAS, p.manchas);
    o.ponto("--start", p.xi, p.yi);
    o.ponto("--target", p.xf, p.yf);
    // Up to here the options were just declared. This call stores the values, or leaves by an
    // exception for --help or for the first bad argument, so checks on the values belong after it.
    o.le(argc, argv);
    // The value itself is held to the range, not its rounding (0.015 would store 2 hundredths).
    if (p.espera != 0.0 && p.espera < 0.02)
        mensagens::uso("--hold takes 0 or from 0.02 seconds: browsers play frames shorter than 2 "
                       "hundredths at 10 fps");
    return p;
}

// The window surface's pixels as 0xRRGGBB, row after row, through its own format.
std::vector<std::uint32_t> rgb_da_tela(SDL_Surface *tela) {
    const SDL_PixelFormat *f = tela->format;
    // Widened before multiplying, so that the product is computed as a size_t and not as an int.
    std::vector<std::uint32_t> rgb(static_cast<std::size_t>(tela->w) * tela->h);
    // Cuts one channel out of a pixel and brings it back to 8 bits. With mask 0xFF0000, shift 16
    // and loss 0, pixel 0x123456 gives 0x12; a 5-bit channel has loss 3, so its top value 31
    // becomes 248.
    auto canal = [](Uint32 p, Uint32 mascara, Uint8 desloca, Uint8 perda) {
        const Uint32 v = ((p & mascara) >> desloca) << perda;
        return v & 0xFFu;
    };
    for (int y = 0; y < tela->h; y++) {
        // The pitch counts bytes and may be more than 4 x w when rows are padded, so the row's
        // address is worked out on a byte pointer and turned into a pixel pointer afterwards.
        const Uint32 *linha =
            reinterpret_cast<const Uint32 *>(static_cast<const Uint8 *>(tela->pixels) +
                                             static_cast<std::ptrdiff_t>(y) * tela->pitch);
        // The copy has no padding: its rows lie exactly w pixels apart, whatever the surface's
        // pitch.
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

// The window as the program opens it, off screen whatever the environment asks for: the frames
// are the surface's pixels.
SDL_Surface *abre_tela() {
    // Set before SDL_Init, which reads it to choose the driver; the final 1 overwrites a value the
    // user already has.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    // Stopping signals are ours (escrita::protege_sinais): SDL would turn them into quit events
    // that nothing here reads.
    setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1);
    // Without SDL_INIT_NOPARACHUTE, SDL 1.2 would install its own handlers for fatal signals such
    // as a segmentation fault.
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE) < 0)
        mensagens::falha(std::string("cannot start SDL: ") + SDL_GetError());
    // SDL_Quit also frees the surface returned below, so callers must not free it themselves.
    std::atexit(SDL_Quit);
    SDL_Surface *tela = SDL_SetVideoMode(600, 600, 32, SDL_HWSURFACE | SDL_DOUBLEBUF);
    // rgb_da_tela reads each pixel as a Uint32, so any other pixel size would make it read wrong
    // colours and run past the rows.
    if (tela == nullptr || tela->format->BytesPerPixel != 4)
        mensagens::falha(std::string("cannot set the 600 x 600 x 32 video mode: ") +
                         SDL_GetError());
    return tela;
}

// The frame the window shows now, added to the film.
void filma(SDL_Surface *tela, filme &f) {
    // Painted before the lock, which is held just for reading the pixels back.
    video::draw_terreno(tela, terreno);
    if (SDL_MUSTLOCK(tela) && SDL_LockSurface(tela) < 0)
        mensagens::falha(std::string("cannot read the window surface: ") + SDL_GetError());
    std::string erro;
    const bool ok = f.adiciona(rgb_da_tela(tela), erro);
    // Unlocked before `ok` is looked at: mensagens::falha throws, and would otherwise leave the
    // surface locked.
    if (SDL_MUSTLOCK(tela)) SDL_UnlockSurface(tela);
    if (!ok) mensagens::falha(erro);
}

// Paint, then step, as the program's frames do, until the walk ends: the frame before the
// arriving (or standing) call is the last and shows the whole trail; a cycle is walked once
// round, and the frame after its last step closes the film.
caminhada::desfecho caminha(const pedido &p, SDL_Surface *tela, filme &f, tabela &t,
                            std::string &rastro) {
    caminhada c(terreno, p.xi, p.yi, p.xf, p.yf, p.regra);
    for (;;) {
        filma(tela, f);
        const int x = c.robo().xi, y = c.robo().yi;
        std::ostringstream texto;
        quelvano::escolha e;
        const caminhada::fim como = c.passo(&texto, &e);
        rastro += texto.str();
        if (como == caminhada::fim::chegou || como == caminhada::fim::parou) break;
        if (!t.adiciona(x, y, texto.str(), e.quero_ir_pra_onde, e.area_de_menor_densidade,
                        c.robo().xi, c.robo().yi))
            mensagens::falha("step " + std::to_string(t.linhas().size() + 1) +
                             " wrote an unexpected trace");
        if (como == caminhada::fim::ciclo) {
            filma(tela, f);
            break;
        }
    }
    return c.resultado();
}

// True means that stdio took the whole text, not that it is on the disk: an error can still appear
// when the stream is flushed or closed, which is left to the caller.
bool escreve_texto(std::FILE *f, const std::string &texto, std::string &erro) {
    if (std::fwrite(texto.data(), 1, texto.size(), f) != texto.size()) {
        erro = std::strerror(errno);
        return false;
    }
    return true;
}

// The end of the walk as the summary line words it, for example "arrived at (530, 280)".
std::string como_acabou(const caminhada::desfecho &d) {
    const std::string onde = " at (" + std::to_string(d.x) + ", " + std::to_string(d.y) + ")";
    switch (d.como) {
    case caminhada::fim::chegou:
        return "arrived" + onde;
    case caminhada::fim::parou:
        return "stopped for good" + onde;
    case caminhada::fim::ciclo:
        return "cycles: after step " + std::to_string(d.passos) + " a period of " +
               std::to_string(d.periodo) + " steps comes back" + onde;
    // caminha's loop goes on while a step gives this value; the case is listed so that the switch
    // covers the enum without a default.
    case caminhada::fim::andando:
        break;
    }
    return "still walking";
}

int grava(int argc, char *argv[]) {
    const pedido p = le_pedido(argc, argv);
    if (const int erro = escrita::verifica_pasta(p.pasta))
        mensagens::falha(p.pasta + ": " + std::strerror(erro) +
                         " (--out takes an existing folder)");

    SDL_Surface *tela = abre_tela();
    escrita::protege_sinais();

    inicio::prepara_mundo(terreno, p.semente, p.xi, p.yi, p.xf, p.yf, p.manchas);
    filme f(tela->w, tela->h);
    tabela t;
    std::string rastro;
    const caminhada::desfecho fim = caminha(p, tela, f, t, rastro);

    const int atraso = static_cast<int>(std::lround(100.0 / p.fps));
    // 0 keeps the last frame like the others: a GIF delay of 0 is played as 10 hundredths.
    const int espera = p.espera == 0.0 ? atraso : static_cast<int>(std::lround(p.espera * 100.0));
    const std::string csv = t.csv();
    const std::string html = visor::pagina(f, t, fim);
    escrita e(p.pasta);
    e.adiciona("walk.gif", [&](std::FILE *a, std::string &erro) {
        return f.grava(a, atraso, espera, p.escala, erro);
    });
    e.adiciona("walk.csv",
               [&](std::FILE *a, std::string &erro) { return escreve_texto(a, csv, erro); });
    e.adiciona("walk.html",
               [&](std::FILE *a, std::string &erro) { return escreve_texto(a, html, erro); });
    e.adiciona("trace.txt",
               [&](std::FILE *a, std::string &erro) { return escreve_texto(a, rastro, erro); });
    std::string arquivo, motivo;
    if (!e.grava(arquivo, motivo) || !e.confirma(arquivo, motivo))
        mensagens::falha(arquivo + ": " + motivo);

    return mensagens::resumo(
        std::to_string(f.quadros()) + " frames, " + std::to_string(t.linhas().size()) + " steps, " +
            como_acabou(fim) + "; walk.gif " + std::to_string(e.tamanho(0)) + " bytes, walk.csv " +
            std::to_string(e.tamanho(1)) + " bytes, walk.html " + std::to_string(e.tamanho(2)) +
            " bytes, trace.txt " + std::to_string(e.tamanho(3)) + " bytes, in " +
            mensagens::visivel(p.pasta) + e.restos_removidos(),
        p.pasta);
}

} // namespace

// principal turns what grava returns or throws into the exit status: 2 for a bad command line, 1
// for a failure.
int main(int argc, char *argv[]) {
    return mensagens::principal("quelvanos-record", argc, argv, grava);
}

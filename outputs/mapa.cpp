// Drawing sweep.png: each swept point's square in the colour of its end, over the world faintly.
#include "mapa.h"

#include "pintura.h"
#include "regra_texto.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>

// Computed once from the published viridis table and kept as constants, so the map needs no
// colour library.
const std::uint8_t mapa::viridis[256][3] = {
    {68, 1, 84},    {68, 2, 86},    {69, 4, 87},    {69, 5, 89},    {70, 7, 90},    {70, 8, 92},
    {70, 10, 93},   {70, 11, 94},   {71, 13, 96},   {71, 14, 97},   {71, 16, 99},   {71, 17, 100},
    {71, 19, 101},  {72, 20, 103},  {72, 22, 104},  {72, 23, 105},  {72, 24, 106},  {72, 26, 108},
    {72, 27, 109},  {72, 28, 110},  {72, 29, 111},  {72, 31, 112},  {72, 32, 113},  {72, 33, 115},
    {72, 35, 116},  {72, 36, 117},  {72, 37, 118},  {72, 38, 119},  {72, 40, 120},  {72, 41, 121},
    {71, 42, 122},  {71, 44, 122},  {71, 45, 123},  {71, 46, 124},  {71, 47, 125},  {70, 48, 126},
    {70, 50, 126},  {70, 51, 127},  {70, 52, 128},  {69, 53, 129},  {69, 55, 129},  {69, 56, 130},
    {68, 57, 131},  {68, 58, 131},  {68, 59, 132},  {67, 61, 132},  {67, 62, 133},  {66, 63, 133},
    {66, 64, 134},  {66, 65, 134},  {65, 66, 135},  {65, 68, 135},  {64, 69, 136},  {64, 70, 136},
    {63, 71, 136},  {63, 72, 137},  {62, 73, 137},  {62, 74, 137},  {62, 76, 138},  {61, 77, 138},
    {61, 78, 138},  {60, 79, 138},  {60, 80, 139},  {59, 81, 139},  {59, 82, 139},  {58, 83, 139},
    {58, 84, 140},  {57, 85, 140},  {57, 86, 140},  {56, 88, 140},  {56, 89, 140},  {55, 90, 140},
    {55, 91, 141},  {54, 92, 141},  {54, 93, 141},  {53, 94, 141},  {53, 95, 141},  {52, 96, 141},
    {52, 97, 141},  {51, 98, 141},  {51, 99, 141},  {50, 100, 142}, {50, 101, 142}, {49, 102, 142},
    {49, 103, 142}, {49, 104, 142}, {48, 105, 142}, {48, 106, 142}, {47, 107, 142}, {47, 108, 142},
    {46, 109, 142}, {46, 110, 142}, {46, 111, 142}, {45, 112, 142}, {45, 113, 142}, {44, 113, 142},
    {44, 114, 142}, {44, 115, 142}, {43, 116, 142}, {43, 117, 142}, {42, 118, 142}, {42, 119, 142},
    {42, 120, 142}, {41, 121, 142}, {41, 122, 142}, {41, 123, 142}, {40, 124, 142}, {40, 125, 142},
    {39, 126, 142}, {39, 127, 142}, {39, 128, 142}, {38, 129, 142}, {38, 130, 142}, {38, 130, 142},
    {37, 131, 142}, {37, 132, 142}, {37, 133, 142}, {36, 134, 142}, {36, 135, 142}, {35, 136, 142},
    {35, 137, 142}, {35, 138, 141}, {34, 139, 141}, {34, 140, 141}, {34, 141, 141}, {33, 142, 141},
    {33, 143, 141}, {33, 144, 141}, {33, 145, 140}, {32, 146, 140}, {32, 146, 140}, {32, 147, 140},
    {31, 148, 140}, {31, 149, 139}, {31, 150, 139}, {31, 151, 139}, {31, 152, 139}, {31, 153, 138},
    {31, 154, 138}, {30, 155, 138}, {30, 156, 137}, {30, 157, 137}, {31, 158, 137}, {31, 159, 136},
    {31, 160, 136}, {31, 161, 136}, {31, 161, 135}, {31, 162, 135}, {32, 163, 134}, {32, 164, 134},
    {33, 165, 133}, {33, 166, 133}, {34, 167, 133}, {34, 168, 132}, {35, 169, 131}, {36, 170, 131},
    {37, 171, 130}, {37, 172, 130}, {38, 173, 129}, {39, 173, 129}, {40, 174, 128}, {41, 175, 127},
    {42, 176, 127}, {44, 177, 126}, {45, 178, 125}, {46, 179, 124}, {47, 180, 124}, {49, 181, 123},
    {50, 182, 122}, {52, 182, 121}, {53, 183, 121}, {55, 184, 120}, {56, 185, 119}, {58, 186, 118},
    {59, 187, 117}, {61, 188, 116}, {63, 188, 115}, {64, 189, 114}, {66, 190, 113}, {68, 191, 112},
    {70, 192, 111}, {72, 193, 110}, {74, 193, 109}, {76, 194, 108}, {78, 195, 107}, {80, 196, 106},
    {82, 197, 105}, {84, 197, 104}, {86, 198, 103}, {88, 199, 101}, {90, 200, 100}, {92, 200, 99},
    {94, 201, 98},  {96, 202, 96},  {99, 203, 95},  {101, 203, 94}, {103, 204, 92}, {105, 205, 91},
    {108, 205, 90}, {110, 206, 88}, {112, 207, 87}, {115, 208, 86}, {117, 208, 84}, {119, 209, 83},
    {122, 209, 81}, {124, 210, 80}, {127, 211, 78}, {129, 211, 77}, {132, 212, 75}, {134, 213, 73},
    {137, 213, 72}, {139, 214, 70}, {142, 214, 69}, {144, 215, 67}, {147, 215, 65}, {149, 216, 64},
    {152, 216, 62}, {155, 217, 60}, {157, 217, 59}, {160, 218, 57}, {162, 218, 55}, {165, 219, 54},
    {168, 219, 52}, {170, 220, 50}, {173, 220, 48}, {176, 221, 47}, {178, 221, 45}, {181, 222, 43},
    {184, 222, 41}, {186, 222, 40}, {189, 223, 38}, {192, 223, 37}, {194, 223, 35}, {197, 224, 33},
    {200, 224, 32}, {202, 225, 31}, {205, 225, 29}, {208, 225, 28}, {210, 226, 27}, {213, 226, 26},
    {216, 226, 25}, {218, 227, 25}, {221, 227, 24}, {223, 227, 24}, {226, 228, 24}, {229, 228, 25},
    {231, 228, 25}, {234, 229, 26}, {236, 229, 27}, {239, 229, 28}, {241, 229, 29}, {244, 230, 30},
    {246, 230, 32}, {248, 230, 33}, {251, 231, 35}, {253, 231, 37},
};

// Chosen by the distance (CIE76) from each shade of viridis over bare ground, as seen with
// protanopia, deuteranopia and tritanopia simulated: at least 34 for both, where the earlier
// vermillion and pink came within 18 and 6. Dark red and violet lie off viridis' line in every
// one of those views, and apart from each other (39 at the least).
const std::uint8_t mapa::cor_parou[3] = {128, 0, 0};   // #800000
const std::uint8_t mapa::cor_ciclo[3] = {192, 0, 255}; // #C000FF

namespace {

const int kLado = 600;

// How a walk ended, in the two bits the map keeps of it beside its steps.
int codigo(caminhada::fim como) {
    return como == caminhada::fim::chegou ? 0 : como == caminhada::fim::parou ? 1 : 2;
}

// Four parts colour to one part world: the patches show through faintly.
std::uint8_t mistura(int cor, int sombra) {
    return static_cast<std::uint8_t>((cor * 4 + sombra) / 5);
}

struct destino_png {
    std::string *bytes;
    std::string erro;
    std::jmp_buf salto;
};

void escreve_png(png_structp png, png_bytep dados, png_size_t n) {
    auto *d = static_cast<destino_png *>(png_get_io_ptr(png));
    d->bytes->append(reinterpret_cast<const char *>(dados), n);
}

void descarrega_png(png_structp) {}

[[noreturn]] void erro_png(png_structp png, png_const_charp mensagem) {
    auto *d = static_cast<destino_png *>(png_get_error_ptr(png));
    d->erro = mensagem;
    std::longjmp(d->salto, 1);
}

void aviso_png(png_structp, png_const_charp) {}

// The text chunks as libpng takes them; they point into `t`, which outlives them.
std::vector<png_text> campos_png(const mapa::textos &t) {
    std::vector<png_text> campos(t.size());
    for (std::size_t i = 0; i < t.size(); i++) {
        campos[i].compression = PNG_TEXT_COMPRESSION_NONE;
        campos[i].key = const_cast<png_charp>(t[i].first.c_str());
        campos[i].text = const_cast<png_charp>(t[i].second.c_str());
        campos[i].text_length = t[i].second.size();
    }
    return campos;
}

} // namespace

void mapa::sobre_chao(const std::uint8_t cor[3], std::uint8_t saida[3]) {
    for (int i = 0; i < 3; i++)
        saida[i] = mistura(cor[i], pintura::sombra(1));
}

mapa::textos mapa::textos_de(const varredura::plano &p,
                             const std::vector<caminhada::desfecho> &resultados) {
    return textos_de(p, escala_de(p, resultados), tabela_varredura::resume(resultados).texto());
}

mapa::textos mapa::textos_de(const varredura::plano &p, const escala &e,
                             const std::string &resumo) {
    const bool alvo = p.o_que == varredura::varia::alvo;
    const std::string ponto_fixo = alvo ? std::to_string(p.xi) + "," + std::to_string(p.yi)
                                        : std::to_string(p.xf) + "," + std::to_string(p.yf);
    const std::string sementes =
        p.semente_a == p.semente_b
            ? "--seed " + std::to_string(p.semente_a)
            : "--seeds " + std::to_string(p.semente_a) + "-" + std::to_string(p.semente_b);
    std::string titulo = std::string("Quelvanos sweep: every ") + (alvo ? "target" : "start") +
                         " at stride " + std::to_string(p.passo) + ", " +
                         (alvo ? "from the start " : "toward the target ") + ponto_fixo + ", " +
                         (e.varios_mundos ? "seeds " + std::to_string(p.semente_a) + " to " +
                                                std::to_string(p.semente_b)
                                          : "seed " + std::to_string(p.semente_a));
    if (p.sementes_lista) titulo += " (" + std::to_string(p.sementes()) + " of them)";
    std::string cores = "Each square is one swept " + std::string(alvo ? "target" : "start") +
                        ", " + std::to_string(p.passo) + " x " + std::to_string(p.passo) +
                        " pixels, its top left corner the point. ";
    if (e.varios_mundos) {
        cores += "Its colour is the share of the " + std::to_string(e.mundos) +
                 " worlds in which the walk arrived, on viridis from dark purple (none) to "
                 "yellow (all).";
    } else {
        cores += e.ha_chegadas
                     ? "An arrival is coloured by its steps on viridis, from dark purple (" +
                           std::to_string(e.menor) + " steps) to yellow (" +
                           std::to_string(e.maior) + " steps)"
                     : "Nothing arrived";
        cores += "; maroon: the walk stopped for good; violet: it cycles for ever. The world's "
                 "vegetation shows faintly under the colours, one part in five.";
    }
    cores +=
        std::string(" Ringed in black and white: the fixed ") + (alvo ? "start" : "target") + ".";
    std::string opcoes = std::string("--vary ") + (alvo ? "target" : "start") +
                         (alvo ? " --start " : " --target ") + ponto_fixo + " --stride " +
                         std::to_string(p.passo) + " " + sementes;
    // A rule other than the program's is said: the map is of that rule's walks (the first's, in
    // a sweep of several).
    if (!p.regra.do_programa()) {
        const std::string nome = regra_texto::nome(p.regra);
        titulo += ", by rule " + nome;
        opcoes += " --rule " + nome;
    }
    return {{"Title", titulo},
            {"Description", cores + " " + resumo + "."},
            {"Comment", "quelvanos-sweep " + opcoes},
            {"Software", "quelvanos-sweep"}};
}

mapa::escala mapa::escala_de(const varredura::plano &p,
                             const std::vector<caminhada::desfecho> &resultados) {
    escala e;
    e.mundos = p.mundos();
    e.varios_mundos = e.mundos > 1;
    for (const caminhada::desfecho &d : resultados) {
        if (d.como != caminhada::fim::chegou) continue;
        if (!e.ha_chegadas) {
            e.menor = e.maior = d.passos;
            e.ha_chegadas = true;
        }
        e.menor = std::min(e.menor, d.passos);
        e.maior = std::max(e.maior, d.passos);
    }
    return e;
}

int mapa::entrada_passos(const escala &e, long passos) {
    if (e.maior <= e.menor) return 0;
    // Rounded to the nearest entry, in integers.
    const long long d = e.maior - e.menor;
    return static_cast<int>((2LL * (passos - e.menor) * 255 + d) / (2 * d));
}

int mapa::entrada_parte(const escala &e, std::uint64_t chegaram) {
    const std::uint64_t m = e.mundos == 0 ? 1 : e.mundos;
    return static_cast<int>((2 * chegaram * 255 + m) / (2 * m));
}

mapa::acumulador::acumulador(const varredura::plano &p) : pontos_(p.pontos()) {
    e_.mundos = p.mundos();
    e_.varios_mundos = e_.mundos > 1;
    if (e_.varios_mundos) {
        chegadas_.assign(pontos_, 0);
    } else {
        fins_.reserve(pontos_);
    }
}

void mapa::acumulador::recebe(std::uint64_t linha, const caminhada::desfecho &d) {
    // Rows come in order: the point follows from the last one's, and is worked out afresh only
    // after a jump.
    if (linha != recebidas_) ponto_ = linha % pontos_;
    const std::uint64_t k = ponto_;
    ponto_ = k + 1 == pontos_ ? 0 : k + 1;
    recebidas_ = linha + 1;
    if (d.como == caminhada::fim::chegou) {
        if (!e_.ha_chegadas) {
            e_.menor = e_.maior = d.passos;
            e_.ha_chegadas = true;
        }
        e_.menor = std::min(e_.menor, d.passos);
        e_.maior = std::max(e_.maior, d.passos);
    }
    if (e_.varios_mundos) {
        if (d.como == caminhada::fim::chegou) chegadas_[k]++;
    } else if (linha < pontos_) {
        fins_.push_back(static_cast<std::int64_t>(d.passos) * 4 + codigo(d.como));
    }
}

std::vector<std::uint8_t> mapa::desenha(const varredura::plano &p,
                                        const std::vector<caminhada::desfecho> &resultados,
                                        const varredura::mundo *m) {
    acumulador a(p);
    for (std::size_t i = 0; i < resultados.size(); i++)
        a.recebe(i, resultados[i]);
    return desenha(p, a, m);
}

std::vector<std::uint8_t> mapa::desenha(const varredura::plano &p, const acumulador &a,
                                        const varredura::mundo *m) {
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(kLado) * kLado * 3);
    for (int y = 0; y < kLado; y++)
        desenha_linha(p, a, a.e_, a.recebidas_, m, y,
                      &rgb[static_cast<std::size_t>(y) * kLado * 3]);
    return rgb;
}

void mapa::desenha_linha(const varredura::plano &p, const acumulador &a, const escala &e,
                         std::uint64_t recebidas, const varredura::mundo *m, int y,
                         std::uint8_t *rgb) {
    std::fill_n(rgb, kLado * 3, std::uint8_t{255});
    const bool fixa_partida = p.o_que != varredura::varia::partida;
    const int fx = fixa_partida ? p.xi : p.xf;
    const int fy = fixa_partida ? p.yi : p.yf;
    const int meio = fixa_partida ? 15 : 30;
    // The points of the plan's row that this row of pixels crosses, left to right: a point's
    // corner follows from its column without the divisions that plano::ponto takes for any row
    // of the table (at stride 1 those were most of the drawing's time).
    const int lado = p.lado();
    const std::uint64_t primeiro = static_cast<std::uint64_t>(y / p.passo) * lado;
    const std::uint64_t ate = std::min(p.pontos(), recebidas);
    const bool limpa_linha = y >= fy - meio && y < fy + meio;
    for (int coluna = 0; coluna < lado && primeiro + coluna < ate; coluna++) {
        const std::uint64_t k = primeiro + coluna;
        std::uint8_t cor[3];
        if (e.varios_mundos) {
            std::copy_n(viridis[entrada_parte(e, a.chegadas_[k])], 3, cor);
        } else {
            const std::int64_t fim = a.fins_[k];
            const auto como = static_cast<int>(fim & 3);
            if (como == codigo(caminhada::fim::chegou)) {
                // An exact division, whatever the sign of the steps.
                std::copy_n(viridis[entrada_passos(e, static_cast<long>((fim - como) / 4))], 3,
                            cor);
            } else {
                std::copy_n(como == codigo(caminhada::fim::parou) ? cor_parou : cor_ciclo, 3, cor);
            }
        }
        const int x0 = coluna * p.passo;
        const int x1 = std::min(x0 + p.passo, kLado);
        for (int x = x0; x < x1; x++) {
            std::uint8_t *c = rgb + static_cast<std::size_t>(x) * 3;
            if (m == nullptr) {
                std::copy_n(cor, 3, c);
                continue;
            }
            const bool limpo = limpa_linha && x >= fx - meio && x < fx + meio;
            const int s = pintura::sombra(limpo ? 1 : m->vegetacao(x, y));
            for (int i = 0; i < 3; i++)
                c[i] = mistura(cor[i], s);
        }
    }
    // The fixed point: a black ring outside a white one, seen on any colour.
    static const std::uint8_t preto[3] = {0, 0, 0};
    static const std::uint8_t branco[3] = {255, 255, 255};
    const int dy = y - fy;
    if (dy < -8 || dy > 8) return;
    for (int dx = -8; dx <= 8; dx++) {
        const int r = std::max(std::abs(dx), std::abs(dy));
        const int x = fx + dx;
        if (r < 5 || x < 0 || x >= kLado) continue;
        std::copy_n(r >= 7 ? preto : branco, 3, rgb + static_cast<std::size_t>(x) * 3);
    }
}

int mapa::linhas_prontas(const varredura::plano &p, std::uint64_t recebidas) {
    // The worlds come one after another, each over every point: a point is settled by its row
    // of the last world.
    const std::uint64_t pontos = p.pontos();
    const std::uint64_t antes = (p.mundos() - 1) * pontos;
    if (recebidas <= antes) return 0;
    const auto lado = static_cast<std::uint64_t>(p.lado());
    const std::uint64_t linhas = std::min((recebidas - antes) / lado, lado);
    return linhas == lado ? kLado : static_cast<int>(linhas) * p.passo;
}

bool mapa::png(const std::vector<std::uint8_t> &rgb, std::string &bytes, std::string &erro,
               const textos &t) {
    bytes.clear();
    if (rgb.size() != static_cast<std::size_t>(kLado) * kLado * 3) {
        erro = "the picture is not 600 x 600";
        return false;
    }
    destino_png d{&bytes, "", {}};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &d, erro_png, aviso_png);
    if (png == nullptr) {
        erro = "libpng could not start";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    std::vector<png_bytep> linhas(kLado);
    for (int y = 0; y < kLado; y++)
        linhas[static_cast<std::size_t>(y)] =
            const_cast<png_bytep>(&rgb[static_cast<std::size_t>(y) * kLado * 3]);
    const std::vector<png_text> campos = campos_png(t);
    // Everything libpng touches after the jump is either untouched since or owned by it.
    if (info == nullptr || setjmp(d.salto) != 0) {
        erro = d.erro.empty() ? "libpng could not start" : "libpng: " + d.erro;
        png_destroy_write_struct(&png, &info);
        bytes.clear();
        return false;
    }
    png_set_write_fn(png, &d, escreve_png, descarrega_png);
    // Rows unfiltered: a map is squares of flat colour, so each row repeats the one above it or
    // runs of one pixel, which deflate finds as they are. Trying every filter on every row, as
    // libpng does by default, takes twice as long for a larger file (a stride-1 map: 49 ms and
    // 201 KB against 25 ms and 147 KB).
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(png, info, kLado, kLado, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Before the pixels, so a viewer that reads only the file's head still finds them.
    if (!campos.empty())
        png_set_text(png, info, const_cast<png_textp>(campos.data()),
                     static_cast<int>(campos.size()));
    png_write_info(png, info);
    png_write_image(png, linhas.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

// What a PNG in the making holds: libpng's state and the bytes it has written.
struct mapa::png_aos_poucos::estado {
    png_structp png = nullptr;
    png_infop info = nullptr;
    std::string bytes;
    destino_png d{&bytes, "", {}};
    std::size_t cabeca = 0; // the signature and the header, without text: before the pixels
};

namespace {

// Whether rows drawn with scale `a` look as drawn with `b`: for several worlds the colours
// depend only on the count of worlds.
bool mesma(const mapa::escala &a, const mapa::escala &b) {
    if (a.varios_mundos != b.varios_mundos || a.mundos != b.mundos) return false;
    return a.varios_mundos ||
           (a.ha_chegadas == b.ha_chegadas && a.menor == b.menor && a.maior == b.maior);
}

// The PNG's signature, header and text chunks, as png() writes them before the pixels.
bool cabecalho(const mapa::textos &t, std::string &bytes, std::string &erro) {
    destino_png d{&bytes, "", {}};
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &d, erro_png, aviso_png);
    if (png == nullptr) {
        erro = "libpng could not start";
        return false;
    }
    png_infop info = png_create_info_struct(png);
    const std::vector<png_text> campos = campos_png(t);
    if (info == nullptr || setjmp(d.salto) != 0) {
        erro = d.erro.empty() ? "libpng could not start" : "libpng: " + d.erro;
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(png, &d, escreve_png, descarrega_png);
    png_set_IHDR(png, info, kLado, kLado, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!campos.empty())
        png_set_text(png, info, const_cast<png_textp>(campos.data()),
                     static_cast<int>(campos.size()));
    png_write_info(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

} // namespace

mapa::png_aos_poucos::png_aos_poucos(const varredura::plano &p, const acumulador &a,
                                     const varredura::mundo *m)
    : p_(p), a_(a), m_(m), linha_(static_cast<std::size_t>(kLado) * 3) {}

mapa::png_aos_poucos::~png_aos_poucos() {
    larga();
}

void mapa::png_aos_poucos::larga() {
    if (s_ == nullptr) return;
    png_destroy_write_struct(&s_->png, &s_->info);
    delete s_;
    s_ = nullptr;
}

bool mapa::png_aos_poucos::comeca(const escala &e, std::string &erro) {
    if (s_ != nullptr && feitas_ > 0) recomecos_++;
    larga();
    s_ = new estado;
    e_ = e;
    feitas_ = 0;
    estado &s = *s_;
    s.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &s.d, erro_png, aviso_png);
    if (s.png != nullptr) s.info = png_create_info_struct(s.png);
    if (s.png == nullptr || s.info == nullptr) {
        erro = "libpng could not start";
        larga();
        return false;
    }
    if (setjmp(s.d.salto) != 0) {
        erro = "libpng: " + s.d.erro;
        larga();
        return false;
    }
    png_set_write_fn(s.png, &s.d, escreve_png, descarrega_png);
    // As png() makes it, without the text chunks, which go in at the end.
    png_set_filter(s.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
    png_set_IHDR(s.png, s.info, kLado, kLado, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(s.png, s.info);
    s.cabeca = s.bytes.size();
    return true;
}

bool mapa::png_aos_poucos::escreve_ate(int linhas, std::uint64_t recebidas, std::string &erro,
                                       const fonte &de_fora) {
    estado &s = *s_;
    if (setjmp(s.d.salto) != 0) {
        erro = "libpng: " + s.d.erro;
        larga();
        return false;
    }
    for (; feitas_ < linhas; feitas_++) {
        const std::uint8_t *linha = linha_.data();
        if (de_fora) {
            linha = de_fora(feitas_);
        } else {
            desenha_linha(p_, a_, e_, recebidas, m_, feitas_, linha_.data());
        }
        png_write_row(s.png, linha);
    }
    return true;
}

bool mapa::png_aos_poucos::avanca(const escala &e, std::uint64_t recebidas, std::string &erro) {
    if ((s_ == nullptr || !mesma(e, e_)) && !comeca(e, erro)) return false;
    return escreve_ate(linhas_prontas(p_, recebidas), recebidas, erro);
}

bool mapa::png_aos_poucos::termina(const escala &e, std::uint64_t recebidas, const textos &t,
                                   std::string &bytes, std::string &erro, const fonte &linhas) {
    bytes.clear();
    if ((s_ == nullptr || !mesma(e, e_)) && !comeca(e, erro)) return false;
    if (!escreve_ate(kLado, recebidas, erro, linhas)) return false;
    estado &s = *s_;
    if (setjmp(s.d.salto) != 0) {
        erro = "libpng: " + s.d.erro;
        larga();
        return false;
    }
    png_write_end(s.png, nullptr);
    if (!cabecalho(t, bytes, erro)) {
        bytes.clear();
        larga();
        return false;
    }
    bytes.append(s.bytes, s.cabeca, std::string::npos);
    larga();
    return true;
}

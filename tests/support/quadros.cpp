// Expected pictures of the walk and exact picture comparison, shared by the window and recorder
// suites.
#include "quadros.h"

#include "mundo.h"

#include <cstring>

namespace {

// Computes the picture a grid should produce and compares pictures byte for byte. quadro_depois_de
// walks a fresh guarded grid the requested number of steps, then colours each cell from layers 0
// and 2 through cor_da_celula. mesma_imagem takes such a picture as the expected side, and its
// failure message gives the count of differing pixels and the first one's colours.
struct Cor {
    int r, g, b;
};

// The colour table, row by row; the last matching row is the colour a cell shows.
Cor cor_da_celula(int v, int robo) {
    // A value with no row keeps -1, which the cast to a byte turns into 255: white, a colour no
    // row uses.
    Cor c{-1, -1, -1};
    const struct {
        int codigo;
        Cor cor;
    } linhas[] = {{0, {49, 79, 79}},   {1, {152, 251, 152}}, {2, {0, 255, 127}},
                  {3, {0, 255, 0}},    {4, {0, 255, 0}},     {5, {50, 205, 50}},
                  {6, {50, 205, 50}},  {7, {34, 139, 34}},   {10, {255, 140, 0}},
                  {11, {255, 99, 71}}, {-1, {255, 235, 205}}};
    for (const auto &l : linhas)
        if (v == l.codigo) c = l.cor;
    // The order sets the priority: robo -3 hides the ground colour, and v -2 hides both. With v 5
    // and robo -3 the cell is 112,128,144; with v -2 it is 155,48,255 either way.
    if (robo == -3) c = {112, 128, 144};
    if (v == -2) c = {155, 48, 255};
    return c;
}

} // namespace

Picture quadro_depois_de(int passos) {
    GradeGuardada g;
    mundo_caminhado(g.g(), passos);
    Picture p;
    p.w = 600;
    p.h = 600;
    p.rgb.resize(std::size_t{600} * 600 * 3);
    for (int x = 0; x < 600; x++)
        for (int y = 0; y < 600; y++) {
            const Cor c = cor_da_celula(g.g()[x][y][0], g.g()[x][y][2]);
            std::uint8_t *o = p.at(x, y);
            o[0] = static_cast<std::uint8_t>(c.r);
            o[1] = static_cast<std::uint8_t>(c.g);
            o[2] = static_cast<std::uint8_t>(c.b);
        }
    return p;
}

Picture esperada(bool caminhada) {
    // 1000 stands for the whole walk, so it must not fall below the number of steps to the
    // arrival.
    return quadro_depois_de(caminhada ? 1000 : 0);
}

// Exact comparison; on a mismatch both pictures are written side by side for a look.
::testing::AssertionResult mesma_imagem(const Picture &vista, const Picture &esperado,
                                        const std::string &nome) {
    // Sizes must match first, because the loops use the bounds of vista to index both pictures.
    if (vista.w != esperado.w || vista.h != esperado.h)
        return ::testing::AssertionFailure() << "picture is " << vista.w << "x" << vista.h
                                             << ", expected " << esperado.w << "x" << esperado.h;
    long diferentes = 0;
    int px = -1, py = -1;
    for (int y = 0; y < vista.h; y++)
        for (int x = 0; x < vista.w; x++)
            if (std::memcmp(vista.at(x, y), esperado.at(x, y), 3) != 0) {
                // Only the first mismatch in row order is kept for the message; the rest are just
                // counted.
                if (diferentes++ == 0) px = x, py = y;
            }
    if (diferentes == 0) return ::testing::AssertionSuccess();
    const std::string base = std::string(QUELVANOS_FAILURE_DIR) + "/" + nome;
    write_png(base + "_actual.png", vista);
    write_png(base + "_expected.png", esperado);
    const std::uint8_t *a = vista.at(px, py), *e = esperado.at(px, py);
    return ::testing::AssertionFailure()
           << diferentes << " pixels differ; first at (" << px << ", " << py << "): " << int(a[0])
           << "," << int(a[1]) << "," << int(a[2]) << " instead of " << int(e[0]) << ","
           << int(e[1]) << "," << int(e[2]) << "; pictures in " << base << "_{actual,expected}.png";
}

// Pixel access, the terrain view and the overlays on real SDL surfaces; SDL calls counted via
// --wrap.
#include "mundo.h"
#include "video.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

// Counting seams: the linker sends video's SDL calls here, and each goes on to the real library.
namespace {
// Checks the drawing functions in video against real SDL surfaces by reading back the bytes they
// leave and counting the SDL calls they make. The linker routes each wrapped call through a
// function that records it in the shared global conta and then passes it on, except a lock that a
// test asks to be refused. Fixtures reset conta before each test and often again after their own
// set-up, because the tests' own SDL calls are counted too. Two kinds of target are used: buffers
// with guard bytes, which expose stray writes, and the 600 x 600 window, filled with a sentinel
// colour.
struct Contagem {
    int map = 0, lock = 0, unlock = 0, flip = 0, update = 0, free = 0;
    // When set, the lock wrapper returns -1 without calling SDL. The attempt still counts in lock
    // and still adds an L to ordem.
    bool recusa_lock = false;
    // The order of locks (L), unlocks (U), flips (F) and updates (R), and the colours mapped
    // while no lock was held, for surfaces that need one.
    std::string ordem;
    // True only between a granted lock and the next unlock. On a surface that needs no lock it
    // stays false, so map_sem_trava then counts every mapped colour and says nothing useful.
    bool travada = false;
    int map_sem_trava = 0;
    SDL_Surface *carregada = nullptr;
    // Kept for comparing addresses only: by the time a test looks at it, the surface has been
    // freed and must not be dereferenced.
    SDL_Surface *liberada = nullptr;
} conta;
} // namespace

// The linker's --wrap names these __real_ and __wrap_; they are not ours to choose.
// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" {
// C linkage is required, since the linker pairs these names with the SDL symbols by their plain,
// unmangled spelling.
Uint32 __real_SDL_MapRGB(const SDL_PixelFormat *, Uint8, Uint8, Uint8);
int __real_SDL_LockSurface(SDL_Surface *);
void __real_SDL_UnlockSurface(SDL_Surface *);
int __real_SDL_Flip(SDL_Surface *);
void __real_SDL_UpdateRect(SDL_Surface *, Sint32, Sint32, Uint32, Uint32);
SDL_Surface *__real_SDL_LoadBMP_RW(SDL_RWops *, int);
void __real_SDL_FreeSurface(SDL_Surface *);

// Calls made by the tests themselves land here too, so a test that checks conta.map must do so
// before it maps its expected colours.
Uint32 __wrap_SDL_MapRGB(const SDL_PixelFormat *f, Uint8 r, Uint8 g, Uint8 b) {
    conta.map++;
    if (!conta.travada) conta.map_sem_trava++;
    return __real_SDL_MapRGB(f, r, g, b);
}
// Logs the attempt before deciding the outcome, so refused and granted locks look alike in lock
// and ordem; only travada tells them apart.
int __wrap_SDL_LockSurface(SDL_Surface *s) {
    conta.lock++;
    conta.ordem += 'L';
    if (conta.recusa_lock) return -1;
    const int r = __real_SDL_LockSurface(s);
    conta.travada = r == 0;
    return r;
}
void __wrap_SDL_UnlockSurface(SDL_Surface *s) {
    conta.unlock++;
    conta.ordem += 'U';
    conta.travada = false;
    __real_SDL_UnlockSurface(s);
}
int __wrap_SDL_Flip(SDL_Surface *s) {
    conta.flip++;
    conta.ordem += 'F';
    return __real_SDL_Flip(s);
}
void __wrap_SDL_UpdateRect(SDL_Surface *s, Sint32 x, Sint32 y, Uint32 w, Uint32 h) {
    conta.update++;
    conta.ordem += 'R';
    __real_SDL_UpdateRect(s, x, y, w, h);
}
// SDL_LoadBMP is a macro over this function, which is why this is the name that gets wrapped. A
// failed load leaves carregada null.
SDL_Surface *__wrap_SDL_LoadBMP_RW(SDL_RWops *src, int freesrc) {
    conta.carregada = __real_SDL_LoadBMP_RW(src, freesrc);
    return conta.carregada;
}
void __wrap_SDL_FreeSurface(SDL_Surface *s) {
    conta.free++;
    conta.liberada = s;
    __real_SDL_FreeSurface(s);
}
}
// NOLINTEND(bugprone-reserved-identifier)

namespace {

// Marks window pixels nobody has drawn. Its top byte is 0xA5, while a colour mapped for a 32-bit
// format without alpha has zero there, so a drawn pixel cannot be mistaken for an untouched one.
const Uint32 kSentinela = 0xA5A5A5A5u;

class Video : public ::testing::Test {
  protected:
    // Runs once per test suite, including the suites of derived fixtures, and must succeed before
    // any test asks for a window.
    static void SetUpTestSuite() { ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
    void SetUp() override { conta = Contagem{}; }
};

// A surface over our own buffer with guard bytes on both sides, so stray writes are visible.
struct Buffer {
    // Holds 64 guard bytes, then pitch * h bytes of pixels, then 64 more guard bytes, all starting
    // as 0xA5. The vector owns the pixels and SDL only borrows them.
    std::vector<Uint8> bytes;
    SDL_Surface *s = nullptr;
    static const int kGuarda = 64;

    Buffer(int w, int h, int bits, int pitch)
        : bytes(static_cast<std::size_t>(pitch) * h + std::size_t{2} * kGuarda, 0xA5) {
        Uint32 r = 0, g = 0, b = 0;
        // The masks fix the byte values the tests expect: 5-6-5 for 16 bits, 8-8-8 for 24 and 32.
        // An 8-bit surface keeps zero masks because it is palettised.
        if (bits == 16) r = 0xF800, g = 0x07E0, b = 0x001F;
        if (bits >= 24) r = 0xFF0000, g = 0x00FF00, b = 0x0000FF;
        s = SDL_CreateRGBSurfaceFrom(bytes.data() + kGuarda, w, h, bits, pitch, r, g, b, 0);
    }
    // Frees only the surface header; SDL leaves caller-supplied pixels alone. The vector is
    // destroyed after this body, so the pixels outlive the surface that points at them.
    ~Buffer() { SDL_FreeSurface(s); }
    bool guardas_intactas() const {
        // Walks inwards from both ends at once: i = 0 checks the first and last byte of the
        // allocation, i = 63 the two guard bytes that touch the pixels.
        for (int i = 0; i < kGuarda; i++) {
            if (bytes[i] != 0xA5 || bytes[bytes.size() - 1 - i] != 0xA5) return false;
        }
        return true;
    }
    // Offsets from `pixels` of the bytes that differ from the fill.
    std::vector<int> alterados() const {
        std::vector<int> v;
        // Covers row padding as well as pixels, so a write into the gap between rows is reported.
        // A byte overwritten with 0xA5 itself goes unnoticed, which callers have to allow for.
        for (std::size_t i = kGuarda; i < bytes.size() - kGuarda; i++)
            if (bytes[i] != 0xA5) v.push_back(static_cast<int>(i - kGuarda));
        return v;
    }
    const Uint8 *em(int offset) const { return bytes.data() + kGuarda + offset; }
};

// One pixel write: the surface's shape, the coordinates, and the offset from the start of the
// pixels where the first byte must land.
struct Escrita {
    const char *nome;
    int w, h, bits, pitch, x, y;
    int offset; // first byte of the pixel
};

class DrawPixel : public Video, public ::testing::WithParamInterface<Escrita> {};

TEST_P(DrawPixel, StoresTheMappedColourAtTheRowAndColumnOffset) {
    const Escrita e = GetParam();
    Buffer b(e.w, e.h, e.bits, e.pitch);
    ASSERT_NE(b.s, nullptr) << SDL_GetError();
    const int bpp = e.bits / 8;
    ASSERT_EQ(b.s->format->BytesPerPixel, bpp);
    // Mapped separately here, so the test compares draw_pixel's bytes with SDL's own answer for
    // the format instead of a hard-coded value.
    const Uint32 cor = SDL_MapRGB(b.s->format, 0xAA, 0xBB, 0xCC);
    video::draw_pixel(b.s, e.x, e.y, 0xAA, 0xBB, 0xCC);
    std::vector<int> esperado;
    esperado.reserve(static_cast<std::size_t>(bpp));
    for (int i = 0; i < bpp; i++)
        esperado.push_back(e.offset + i);
    // A byte that already held the fill value cannot show as changed.
    std::vector<int> visiveis;
    for (int i = 0; i < bpp; i++)
        if (static_cast<Uint8>(cor >> (8 * i)) != 0xA5) visiveis.push_back(e.offset + i);
    // Compares the complete list of changed bytes, so a write that is too wide or lands in a
    // second place fails as surely as a missing one.
    EXPECT_EQ(b.alterados(), visiveis);
    // Byte i is expected to be bits 8i to 8i+7 of the colour, which is the memory layout of a
    // little-endian machine.
    for (int i = 0; i < bpp; i++)
        EXPECT_EQ(*b.em(e.offset + i), static_cast<Uint8>(cor >> (8 * i))) << "byte " << i;
    EXPECT_TRUE(b.guardas_intactas());
}

// Offsets are y * pitch + x * bytes per pixel, so (599, 599) gives 599 * 2400 + 599 * 4 = 1439996.
// For 2- and 4-byte pixels the row start is rounded down to a whole element: with pitch 2402, row
// 1 starts at 2402 / 4 * 4 = 2400, and with 16 bits and pitch 15 it starts at 14. The 3-byte and
// 1-byte cases use the pitch exactly, as in 1 * 32 + 2 * 3 = 38.
INSTANTIATE_TEST_SUITE_P(
    Profundidades, DrawPixel,
    ::testing::Values(Escrita{"bytes4_last_pixel", 600, 600, 32, 2400, 599, 599, 1439996},
                      Escrita{"bytes4_second_row", 600, 600, 32, 2400, 0, 1, 2400},
                      Escrita{"bytes4_pitch_2402", 600, 3, 32, 2402, 0, 1, 2400},
                      Escrita{"bytes4_pitch_2402_row2", 600, 3, 32, 2402, 3, 2, 4804 / 4 * 4 + 12},
                      Escrita{"bytes3_padded", 10, 4, 24, 32, 2, 1, 38},
                      Escrita{"bytes3_last", 10, 4, 24, 32, 9, 3, 3 * 32 + 27},
                      Escrita{"bytes2_padded", 7, 3, 16, 18, 5, 2, 36 / 2 * 2 + 10},
                      Escrita{"bytes2_odd_pitch_rows", 7, 3, 16, 15, 1, 1, 14 + 2},
                      Escrita{"bytes1_padded", 5, 3, 8, 7, 4, 2, 18}),
    [](const ::testing::TestParamInfo<Escrita> &i) { return std::string(i.param.nome); });

// Spells the bytes out as literals, independent of the shifting in the parameterised test. The
// pixel starts at 1 * 32 + 2 * 3 = 38.
TEST_F(Video, ThreeByteStoreIsLowByteFirst) {
    Buffer b(10, 4, 24, 32);
    video::draw_pixel(b.s, 2, 1, 0xAA, 0xBB, 0xCC); // maps to 0x00AABBCC with these masks
    ASSERT_EQ(SDL_MapRGB(b.s->format, 0xAA, 0xBB, 0xCC), 0x00AABBCCu);
    EXPECT_EQ(*b.em(38), 0xCC);
    EXPECT_EQ(*b.em(39), 0xBB);
    EXPECT_EQ(*b.em(40), 0xAA);
}

TEST_F(Video, OddDepthsWriteNothingButStillMapTheColour) {
    for (Uint8 bpp : {Uint8{0}, Uint8{5}}) {
        Buffer b(8, 8, 32, 32);
        const Uint8 antes = b.s->format->BytesPerPixel;
        // Only the depth field is bent; the surface still has 32-bit pixels. The true value goes
        // back before the checks and before the buffer frees the surface.
        b.s->format->BytesPerPixel = bpp;
        conta.map = 0;
        video::draw_pixel(b.s, 1, 1, 10, 20, 30);
        b.s->format->BytesPerPixel = antes;
        EXPECT_EQ(conta.map, 1) << "depth " << int(bpp);
        EXPECT_TRUE(b.alterados().empty()) << "depth " << int(bpp);
    }
}

TEST_F(Video, CoordinatesOutsideTheSurfaceAreIgnored) {
    // Mixes near misses with extremes. Column 10 would fall into row padding, row 4 into the
    // trailing guard and (-1, 0) into the leading guard, while the extreme values would overflow
    // if multiplied before being checked. INT_MIN is written as a subtraction because 2147483648
    // does not fit an int literal.
    const std::array<std::pair<int, int>, 10> fora = {{{-1, 0},
                                                       {0, -1},
                                                       {10, 0},
                                                       {0, 4},
                                                       {10, 4},
                                                       {-1, -1},
                                                       {11, 3},
                                                       {2147483647, 0},
                                                       {0, -2147483647 - 1},
                                                       {-100000, 100000}}};
    for (int bits : {8, 16, 24, 32}) {
        // Three spare bytes per row, for example 13 for 8 bits and 43 for 32, give a column
        // overrun somewhere to show up without touching the next row.
        Buffer b(10, 4, bits, 10 * bits / 8 + 3);
        for (auto [x, y] : fora)
            video::draw_pixel(b.s, x, y, 1, 2, 3);
        EXPECT_TRUE(b.alterados().empty()) << bits << " bits";
        EXPECT_TRUE(b.guardas_intactas()) << bits << " bits";
    }
}

// A combination of surface flags and pixel offset, with the number of lock and unlock calls it
// should cause.
struct Trava {
    Uint32 flags;
    int offset;
    int chamadas;
};

class MustLock : public Video, public ::testing::WithParamInterface<Trava> {};

TEST_P(MustLock, LocksAndUnlocksOnlyWhenSdlRequiresIt) {
    const Trava t = GetParam();
    SDL_Surface *s = SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 4, 32, 0, 0, 0, 0);
    ASSERT_NE(s, nullptr);
    // The genuine values are put back before the surface is freed, so that SDL never tears down a
    // surface under flags it did not set.
    const Uint32 flags = s->flags;
    const int offset = s->offset;
    s->flags = t.flags;
    s->offset = t.offset;
    conta.recusa_lock = true; // count only: never lock a surface whose fields we bent
    video::slock(s);
    video::sulock(s);
    EXPECT_EQ(conta.lock, t.chamadas);
    // The lock was refused, yet the unlock count still matches: sulock looks only at whether the
    // surface needs locking, not at what slock returned. Callers must therefore skip sulock
    // themselves after a failed slock.
    EXPECT_EQ(conta.unlock, t.chamadas);
    s->flags = flags;
    s->offset = offset;
    SDL_FreeSurface(s);
}

// SDL_MUSTLOCK is true for a non-zero offset or for the hardware, async blit or RLE flags. Double
// buffering, alpha and full screen do not count, and several reasons at once still mean a single
// lock.
INSTANTIATE_TEST_SUITE_P(Bandeiras, MustLock,
                         ::testing::Values(Trava{0, 0, 0}, Trava{SDL_HWSURFACE, 0, 1},
                                           Trava{SDL_ASYNCBLIT, 0, 1}, Trava{SDL_RLEACCEL, 0, 1},
                                           Trava{SDL_DOUBLEBUF, 0, 0},
                                           Trava{SDL_SRCALPHA | SDL_FULLSCREEN, 0, 0},
                                           Trava{0, 4, 1},
                                           Trava{SDL_HWSURFACE | SDL_DOUBLEBUF, 8, 1}));

TEST_F(Video, SlockReportsARefusedLock) {
    SDL_Surface *s = SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 4, 32, 0, 0, 0, 0);
    EXPECT_TRUE(video::slock(s)) << "a surface that needs no lock is ready";
    const Uint32 flags = s->flags;
    s->flags |= SDL_HWSURFACE;
    conta.recusa_lock = true;
    EXPECT_FALSE(video::slock(s));
    s->flags = flags;
    SDL_FreeSurface(s);
}

// The real window surface of the dummy driver, 600 x 600 x 32 as the program opens it.
class Tela : public Video {
  protected:
    // Owned by SDL, as is any surface from SDL_SetVideoMode, so no fixture frees it.
    SDL_Surface *tela = nullptr;
    void SetUp() override {
        Video::SetUp();
        tela = SDL_SetVideoMode(600, 600, 32, SDL_HWSURFACE | SDL_DOUBLEBUF);
        ASSERT_NE(tela, nullptr) << SDL_GetError();
        ASSERT_EQ(tela->format->BytesPerPixel, 4);
        enche(kSentinela);
        conta = Contagem{};
    }
    void enche(Uint32 v) {
        for (int y = 0; y < tela->h; y++) {
            // Steps rows by pitch in bytes before casting, since a row may be longer than its 600
            // visible pixels.
            Uint32 *linha = reinterpret_cast<Uint32 *>(
                static_cast<Uint8 *>(tela->pixels) + static_cast<std::ptrdiff_t>(y) * tela->pitch);
            for (int x = 0; x < tela->w; x++)
                linha[x] = v;
        }
    }
    Uint32 pixel(int x, int y) const {
        return reinterpret_cast<const Uint32 *>(static_cast<const Uint8 *>(tela->pixels) +
                                                static_cast<std::ptrdiff_t>(y) * tela->pitch)[x];
    }
    // Goes through the counting wrapper and raises conta.map, so it must come after any check of
    // that counter.
    Uint32 rgb(Uint8 r, Uint8 g, Uint8 b) const { return SDL_MapRGB(tela->format, r, g, b); }
    // Colour bits only: a blit may leave the unused top byte as it was.
    Uint32 cor(int x, int y) const {
        const SDL_PixelFormat *f = tela->format;
        return pixel(x, y) & (f->Rmask | f->Gmask | f->Bmask);
    }
};

// Values for layers 0 and 2 of one grid cell and the colour they should give. With escrito false
// the pixel must keep the sentinel.
struct Celula {
    int vegetacao, robo;
    bool escrito;
    Uint8 r, g, b;
};

class Precedencia : public Tela, public ::testing::WithParamInterface<Celula> {};

TEST_P(Precedencia, LastMatchingRowOfTheColourTableStays) {
    const Celula c = GetParam();
    GradeGuardada g;
    g.enche(1, 1, 0);
    // The cell under test at (123, 456): a column and row that differ, to catch swapped axes.
    g.g()[123][456][0] = c.vegetacao;
    g.g()[123][456][2] = c.robo;
    video::draw_terreno(tela, g.g());
    EXPECT_EQ(pixel(123, 456), c.escrito ? rgb(c.r, c.g, c.b) : kSentinela);
    // The mirrored position must still show the background colour; had the axes been swapped, the
    // tested colour would appear here instead.
    EXPECT_EQ(pixel(456, 123), rgb(152, 251, 152));
    EXPECT_EQ(pixel(0, 0), rgb(152, 251, 152));
    EXPECT_EQ(pixel(599, 599), rgb(152, 251, 152));
    EXPECT_EQ(conta.flip, 1);
}

// Vegetation codes 8, 9, 12 and -4 have no colour and leave the pixel alone. A -3 in the robot
// layer paints grey over any vegetation, even code 8, but vegetation -2 wins over that grey. Other
// robot values, such as 5 or -1, change nothing.
INSTANTIATE_TEST_SUITE_P(
    Codigos, Precedencia,
    ::testing::Values(Celula{0, 0, true, 49, 79, 79}, Celula{1, 0, true, 152, 251, 152},
                      Celula{2, 0, true, 0, 255, 127}, Celula{3, 0, true, 0, 255, 0},
                      Celula{4, 0, true, 0, 255, 0}, Celula{5, 0, true, 50, 205, 50},
                      Celula{6, 0, true, 50, 205, 50}, Celula{7, 0, true, 34, 139, 34},
                      Celula{10, 0, true, 255, 140, 0}, Celula{11, 0, true, 255, 99, 71},
                      Celula{-1, 0, true, 255, 235, 205}, Celula{-2, 0, true, 155, 48, 255},
                      Celula{8, 0, false, 0, 0, 0}, Celula{9, 0, false, 0, 0, 0},
                      Celula{12, 0, false, 0, 0, 0}, Celula{-4, 0, false, 0, 0, 0},
                      Celula{1, -3, true, 112, 128, 144}, Celula{7, -3, true, 112, 128, 144},
                      Celula{8, -3, true, 112, 128, 144}, Celula{-2, -3, true, 155, 48, 255},
                      Celula{3, 5, true, 0, 255, 0}, Celula{7, -1, true, 34, 139, 34}));

TEST_F(Tela, OneFrameMapsOncePerMatchingRowLocksOnceAndFlips) {
    GradeGuardada g;
    mundo_inicial(g.g());
    g.g()[20][300][2] = -3;
    g.g()[24][300][2] = -3;
    g.g()[30][30][0] = -2;
    g.g()[30][30][2] = -3;
    const bool trava = SDL_MUSTLOCK(tela);
    video::draw_terreno(tela, g.g());
    // One mapping per cell, plus one for each cell that matches two rows: the two trail cells also
    // have vegetation, and (30, 30) matches both -3 and -2. Checked before the rgb calls below,
    // which would add to the count.
    EXPECT_EQ(conta.map, 360000 + 3);
    EXPECT_EQ(conta.lock, trava ? 1 : 0);
    // Whether the window needs locking depends on the video driver, so the expected count follows
    // what SDL reported just before drawing.
    EXPECT_EQ(conta.unlock, trava ? 1 : 0);
    EXPECT_EQ(conta.flip, 1);
    EXPECT_EQ(pixel(20, 300), rgb(112, 128, 144));
    EXPECT_EQ(pixel(16, 300), rgb(152, 251, 152)) << "the start cell carries no trail";
    EXPECT_EQ(pixel(30, 30), rgb(155, 48, 255));
}

struct OutraSuperficie {
    const char *nome;
    int w, h, bits, pitch;
};

class TerrenoEmOutraSuperficie : public Video,
                                 public ::testing::WithParamInterface<OutraSuperficie> {};

// Surfaces other than the window's: other depths, padded rows, and smaller than the grid, where
// the cells beyond the surface are mapped but not stored.
TEST_P(TerrenoEmOutraSuperficie, SameColoursAndNothingWrittenOutsideIt) {
    const OutraSuperficie o = GetParam();
    Buffer b(o.w, o.h, o.bits, o.pitch);
    ASSERT_NE(b.s, nullptr) << SDL_GetError();
    GradeGuardada g;
    mundo_inicial(g.g());
    g.g()[20][30][2] = -3;
    conta = Contagem{};
    video::draw_terreno(b.s, g.g());
    // The full grid of 600 x 600 cells is mapped whatever the surface's size; the extra one is the
    // trail cell, mapped for its vegetation and again for the trail.
    EXPECT_EQ(conta.map, 360000 + 1);
    EXPECT_TRUE(b.guardas_intactas());
    const int bpp = o.bits / 8;
    for (int y = 0; y < o.h; y++) {
        for (int x = 0; x < o.w; x++) {
            // Where draw_pixel puts the pixel: 2- and 4-byte rows start at whole elements.
            const int linha = y * o.pitch;
            // With pitch 2402, pixel 0 of row 1 is at 4 * (2402 / 4) = 2400, two bytes before the
            // nominal row start, while row 2 is at exactly 4804.
            const int onde = bpp == 2   ? 2 * (linha / 2 + x)
                             : bpp == 4 ? 4 * (linha / 4 + x)
                                        : linha + x * bpp;
            const Uint8 *p = b.em(onde);
            Uint32 valor = 0;
            for (int i = 0; i < bpp; i++)
                valor |= Uint32(p[i]) << (8 * i);
            // 2- and 4-byte pixels are read back as native integers, matching how they are stored;
            // only the 3-byte value keeps the low-byte-first assembly above.
            if (bpp == 2) valor = *reinterpret_cast<const Uint16 *>(p);
            if (bpp == 4) valor = *reinterpret_cast<const Uint32 *>(p);
            const int v = g.g()[x][y][0];
            const bool trilha = g.g()[x][y][2] == -3;
            // The trail is tested first because it overrides vegetation. The remaining steps rely
            // on their order and on codes from 1 to 7: v <= 4 means 3 or 4 once 1 and 2 are gone.
            const Uint32 esperado = trilha   ? SDL_MapRGB(b.s->format, 112, 128, 144)
                                    : v == 1 ? SDL_MapRGB(b.s->format, 152, 251, 152)
                                    : v == 2 ? SDL_MapRGB(b.s->format, 0, 255, 127)
                                    : v <= 4 ? SDL_MapRGB(b.s->format, 0, 255, 0)
                                    : v <= 6 ? SDL_MapRGB(b.s->format, 50, 205, 50)
                                             : SDL_MapRGB(b.s->format, 34, 139, 34);
            ASSERT_EQ(valor, esperado) << x << "," << y;
        }
    }
}

// The narrow and short surfaces lack just one column or one row, which catches a bounds check that
// is off by one; 300 x 200 leaves most of the grid outside.
INSTANTIATE_TEST_SUITE_P(
    Superficies, TerrenoEmOutraSuperficie,
    ::testing::Values(OutraSuperficie{"bytes3_padded", 600, 600, 24, 1803},
                      OutraSuperficie{"bytes2", 600, 600, 16, 1200},
                      OutraSuperficie{"bytes4_smaller", 300, 200, 32, 1208},
                      OutraSuperficie{"bytes4_narrow", 599, 600, 32, 2396},
                      OutraSuperficie{"bytes4_short", 600, 599, 32, 2400},
                      OutraSuperficie{"bytes4_pitch_2402", 600, 600, 32, 2402}),
    [](const ::testing::TestParamInfo<OutraSuperficie> &i) { return std::string(i.param.nome); });

TEST_F(Tela, ARefusedLockSkipsThePixelsButStillFlips) {
    GradeGuardada g;
    tela->flags |= SDL_HWSURFACE; // make sure a lock is asked for
    conta.recusa_lock = true;
    video::draw_terreno(tela, g.g());
    video::draw_vento(tela, 0, 0, 100, 50, 2);
    video::draw_voyage(tela, 10, 20);
    EXPECT_EQ(conta.lock, 3);
    // After a refused lock the drawing functions must not unlock either, and they map no colours,
    // so nothing touches pixels that may not be accessible. Each of the three calls still flips
    // once.
    EXPECT_EQ(conta.unlock, 0);
    EXPECT_EQ(conta.map, 0);
    EXPECT_EQ(conta.flip, 3);
    EXPECT_EQ(pixel(300, 300), kSentinela);
}

struct Vento {
    int ox, oy, dx, dy, intensidade;
    std::vector<std::array<int, 5>> quadrados; // x0, y0, r, g, b of 3 x 3 squares expected
    std::vector<std::pair<int, int>> intactos;
};

class DrawVento : public Tela, public ::testing::WithParamInterface<Vento> {};

// Both ends of the wind are 3 x 3 squares moved by (5, 5), so (100, 50) starts at (105, 55). The
// bar has squares at (0, 4k) for k from 0 to the intensity: 2 gives rows 0, 4 and 8, 0 gives one
// square, and a negative value gives none.
TEST_P(DrawVento, SquaresShiftedByFiveAndTheBarOnTheLeftEdge) {
    const Vento v = GetParam();
    video::draw_vento(tela, v.ox, v.oy, v.dx, v.dy, v.intensidade);
    int escritos = 0;
    for (const auto &q : v.quadrados) {
        for (int i = 0; i < 3; i++)
            for (int j = 0; j < 3; j++)
                EXPECT_EQ(pixel(q[0] + i, q[1] + j), rgb(Uint8(q[2]), Uint8(q[3]), Uint8(q[4])))
                    << q[0] + i << "," << q[1] + j;
    }
    for (auto [x, y] : v.intactos)
        EXPECT_EQ(pixel(x, y), kSentinela) << x << "," << y;
    // Scans the whole window so that a pixel drawn anywhere unexpected raises the total, including
    // places not listed in intactos.
    for (int y = 0; y < 600; y++)
        for (int x = 0; x < 600; x++)
            escritos += pixel(x, y) != kSentinela;
    int distintos = 0;
    {
        std::vector<bool> marca(360000, false);
        for (const auto &q : v.quadrados)
            for (int i = 0; i < 3; i++)
                for (int j = 0; j < 3; j++) {
                    const int k = (q[1] + j) * 600 + q[0] + i;
                    // Counts a pixel shared by two expected squares once only, as the scan of the
                    // window does.
                    if (!marca[k]) distintos++, marca[k] = true;
                }
    }
    EXPECT_EQ(escritos, distintos) << "pixels written beyond the expected squares";
    EXPECT_EQ(conta.flip, 1);
}

// Where squares coincide, only the one drawn last is listed. With both ends at (40, 40) the
// destination's dark grey covers the origin, and an origin of (-5, -5) lands on (0, 0) and is
// covered by the bar. The last case puts squares flush against the right and bottom edges.
INSTANTIATE_TEST_SUITE_P(
    Marcadores, DrawVento,
    ::testing::Values(
        Vento{0,
              0,
              100,
              50,
              2,
              {{5, 5, 181, 181, 181},
               {105, 55, 79, 79, 79},
               {0, 0, 139, 0, 0},
               {0, 4, 139, 0, 0},
               {0, 8, 139, 0, 0}},
              {{0, 3}, {2, 7}, {0, 11}, {8, 5}}},
        Vento{0,
              0,
              100,
              50,
              0,
              {{5, 5, 181, 181, 181}, {105, 55, 79, 79, 79}, {0, 0, 139, 0, 0}},
              {{0, 4}}},
        Vento{0, 0, 100, 50, -1, {{5, 5, 181, 181, 181}, {105, 55, 79, 79, 79}}, {{0, 0}, {1, 1}}},
        Vento{40, 40, 40, 40, -5, {{45, 45, 79, 79, 79}}, {}},
        Vento{-5, -5, 200, 300, 0, {{0, 0, 139, 0, 0}, {205, 305, 79, 79, 79}}, {}},
        Vento{592, 592, -5, 592, -1, {{597, 597, 181, 181, 181}, {0, 597, 79, 79, 79}}, {}}));

TEST_F(Tela, WindAndPixelMarkersOutsideTheSurfaceWriteNothingOutsideIt) {
    video::draw_vento(tela, 600, -400, 5000, 5000, 2147483647);
    video::draw_vento(tela, -2147483647, 2147483600, -9, -9, 1000000);
    video::draw_voyage(tela, 600, 0);
    video::draw_voyage(tela, -1, -1);
    int escritos = 0;
    for (int y = 0; y < 600; y++)
        for (int x = 0; x < 600; x++)
            escritos += pixel(x, y) != kSentinela;
    // Bar squares start at y = 0, 4, ..., 596, which makes 150 of 9 pixels each. The second call
    // repaints the same squares, so they are counted once.
    EXPECT_EQ(escritos, 150 * 9) << "only the bar's 150 squares fit on the window";
    EXPECT_EQ(conta.flip, 4);
}

TEST_F(Tela, VoyageBlackensExactlyOnePixel) {
    video::draw_voyage(tela, 10, 20);
    EXPECT_EQ(pixel(10, 20), rgb(0, 0, 0));
    EXPECT_EQ(pixel(20, 10), kSentinela);
    EXPECT_EQ(pixel(11, 20), kSentinela);
    EXPECT_EQ(conta.flip, 1);
}

// Writes a 20 x 10 bitmap for each test in which pixel (x, y) has the colour (10x, 20y, 77), so
// any shift or swap in the copy shows in the colour.
class DrawBmp : public Tela {
  protected:
    std::string caminho;
    void SetUp() override {
        Tela::SetUp();
        // The process id keeps test processes running side by side from overwriting each other's
        // file.
        caminho = ::testing::TempDir() + "quelvanos_bmp_" + std::to_string(getpid()) + ".bmp";
        SDL_Surface *img =
            SDL_CreateRGBSurface(SDL_SWSURFACE, 20, 10, 32, 0xFF0000, 0xFF00, 0xFF, 0);
        for (int y = 0; y < 10; y++)
            for (int x = 0; x < 20; x++)
                reinterpret_cast<Uint32 *>(static_cast<Uint8 *>(img->pixels) +
                                           static_cast<std::ptrdiff_t>(y) * img->pitch)[x] =
                    SDL_MapRGB(img->format, Uint8(10 * x), Uint8(20 * y), 77);
        ASSERT_EQ(SDL_SaveBMP(img, caminho.c_str()), 0) << SDL_GetError();
        SDL_FreeSurface(img);
        // Drops the calls made while building the image, above all its SDL_FreeSurface, so that
        // free counts only what draw_bmp releases.
        conta = Contagem{};
    }
    void TearDown() override { std::remove(caminho.c_str()); }
};

TEST_F(DrawBmp, CopiesTheTopLeftRectangleAndFreesTheImage) {
    video::draw_bmp(tela, 100, 50, caminho.c_str(), 8, 6);
    for (int y = 0; y < 10; y++)
        for (int x = 0; x < 20; x++) {
            const bool dentro = x < 8 && y < 6;
            if (dentro)
                EXPECT_EQ(cor(100 + x, 50 + y), rgb(Uint8(10 * x), Uint8(20 * y), 77))
                    << x << "," << y;
            else
                EXPECT_EQ(pixel(100 + x, 50 + y), kSentinela) << x << "," << y;
        }
    // Unlike the other overlays, draw_bmp presents its work through SDL_UpdateRect and never
    // flips.
    EXPECT_EQ(conta.update, 1);
    ASSERT_NE(conta.carregada, nullptr);
    EXPECT_EQ(conta.liberada, conta.carregada);
    EXPECT_EQ(conta.flip, 0);
}

TEST_F(DrawBmp, ClippedAtTheScreenEdge) {
    video::draw_bmp(tela, 590, 595, caminho.c_str(), 20, 10);
    // Only 10 x 5 pixels of the image fit from (590, 595), so the window's last pixel shows image
    // pixel (9, 4), which is (90, 80, 77).
    EXPECT_EQ(cor(599, 599), rgb(90, 80, 77));
    EXPECT_EQ(pixel(589, 599), kSentinela);
}

TEST_F(DrawBmp, ZeroSizeCopiesNothingAndStillUpdates) {
    video::draw_bmp(tela, 100, 50, caminho.c_str(), 0, 6);
    video::draw_bmp(tela, 100, 50, caminho.c_str(), 8, 0);
    EXPECT_EQ(pixel(100, 50), kSentinela);
    EXPECT_EQ(conta.update, 2);
    // The image is loaded and released even when there is nothing to copy, so a zero size must not
    // return early and leak it.
    EXPECT_EQ(conta.free, 2);
}

TEST_F(DrawBmp, AFileThatCannotBeLoadedOnlyUpdates) {
    // A second file that exists but is not a bitmap, so both a failed open and a failed decode are
    // covered. TearDown does not know about it, so the test removes it itself.
    const std::string lixo = caminho + ".txt";
    FILE *f = std::fopen(lixo.c_str(), "wb");
    std::fputs("not a bitmap", f);
    std::fclose(f);
    video::draw_bmp(tela, 100, 50, (caminho + ".missing").c_str(), 8, 6);
    video::draw_bmp(tela, 100, 50, lixo.c_str(), 8, 6);
    std::remove(lixo.c_str());
    EXPECT_EQ(pixel(100, 50), kSentinela);
    EXPECT_EQ(conta.update, 2);
    // With no image loaded, SDL_FreeSurface is not called at all, not even with a null pointer.
    EXPECT_EQ(conta.free, 0);
}

} // namespace

class SuperficieGrande : public Video, public ::testing::WithParamInterface<int> {};

// On a large valid surface (16383 x 40000, rows of 65532 bytes) y * pitch does not fit an int;
// the last row's pixels must land on the last row. The memory is reserved, not committed.
TEST_P(SuperficieGrande, RowOffsetsDoNotOverflow) {
    const int bits = GetParam();
    // The last row starts at 39999 * 65532 = 2621214468, beyond the int limit of 2147483647. At 32
    // bits a row fills the pitch exactly (16383 * 4 = 65532); the smaller depths leave padding.
    const int w = 16383, pitch = 65532, h = 40000, bpp = bits / 8;
    const std::size_t bytes = static_cast<std::size_t>(pitch) * h;
    // Anonymous pages read as zero and take up memory only once touched, so about 2.6 GB of
    // address space costs just the few pages holding the last row.
    void *m = mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                   MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    ASSERT_NE(m, MAP_FAILED);
    Uint32 r = 0, gr = 0, b = 0;
    if (bits == 16) r = 0xF800, gr = 0x07E0, b = 0x001F;
    if (bits >= 24) r = 0xFF0000, gr = 0x00FF00, b = 0x0000FF;
    SDL_Surface *s = SDL_CreateRGBSurfaceFrom(m, w, h, bits, pitch, r, gr, b, 0);
    ASSERT_NE(s, nullptr) << SDL_GetError();
    const Uint32 cor = SDL_MapRGB(s->format, 0xAA, 0xBB, 0xCC);
    for (int x : {0, w - 1}) {
        video::draw_pixel(s, x, h - 1, 0xAA, 0xBB, 0xCC);
        const Uint8 *p = static_cast<const Uint8 *>(m) + static_cast<std::size_t>(h - 1) * pitch +
                         static_cast<std::size_t>(x) * bpp;
        for (int i = 0; i < bpp; i++)
            EXPECT_EQ(p[i], static_cast<Uint8>(cor >> (8 * i))) << "x " << x << ", byte " << i;
    }
    // The surface borrows the mapping and does not release it, so it goes first and the memory is
    // unmapped separately.
    SDL_FreeSurface(s);
    munmap(m, bytes);
}

INSTANTIATE_TEST_SUITE_P(Profundidades, SuperficieGrande, ::testing::Values(32, 24, 16, 8));

// Every int argument is safe: shifted coordinates near INT_MAX are simply off the surface.
TEST_F(Tela, WindMarkerAtTheEndsOfTheIntRangeDrawsOnlyWhatFits) {
    // Adding 5 to INT_MAX, or to INT_MAX - 4, no longer fits an int. In the second call INT_MAX -
    // 5 + 5 still fits, but the square's next pixels do not, so the sums inside the square matter
    // as well. Intensity -1 draws no bar there.
    video::draw_vento(tela, INT_MAX, INT_MAX, INT_MAX - 4, INT_MIN, 0);
    video::draw_vento(tela, INT_MIN, INT_MAX - 5, INT_MAX - 2, INT_MAX - 6, -1);
    int escritos = 0;
    for (int y = 0; y < 600; y++)
        for (int x = 0; x < 600; x++)
            escritos += pixel(x, y) != kSentinela;
    EXPECT_EQ(escritos, 9) << "only the first call's one bar square";
    EXPECT_EQ(cor(1, 1), rgb(139, 0, 0) & 0xFFFFFF);
    video::draw_voyage(tela, INT_MAX, INT_MIN);
    EXPECT_EQ(conta.flip, 3);
}

// A surface that must be locked, with the lock granted: every paint and marker locks, writes only
// while locked, unlocks, and only then presents.
TEST_F(Video, OnASurfaceThatMustBeLockedEveryWriteIsInsideTheLockAndBeforeTheFlip) {
    SDL_Surface *s =
        SDL_CreateRGBSurface(SDL_SWSURFACE, 600, 600, 32, 0xFF0000, 0x00FF00, 0x0000FF, 0);
    ASSERT_NE(s, nullptr) << SDL_GetError();
    const Uint32 flags = s->flags;
    // The library reports no surface as hardware or RLE, so ask for the lock the way one would.
    s->flags |= SDL_HWSURFACE;
    ASSERT_TRUE(SDL_MUSTLOCK(s));
    GradeGuardada g;
    mundo_inicial(g.g());
    g.g()[20][300][2] = -3;
    // Set-up calls must not appear in ordem, which is compared as a whole string from here on.
    conta = Contagem{};
    video::draw_terreno(s, g.g());
    EXPECT_EQ(conta.ordem, "LUF");
    EXPECT_EQ(conta.map, 360000 + 1);
    video::draw_vento(s, 0, 0, 100, 50, 2);
    video::draw_voyage(s, 10, 20);
    EXPECT_EQ(conta.ordem, "LUFLUFLUF");
    EXPECT_EQ(conta.map_sem_trava, 0) << "every colour was mapped for a write under the lock";
    // Reading pixels of such a surface needs a lock as well. This one also adds an L to ordem, so
    // it has to come after the order checks.
    ASSERT_EQ(SDL_LockSurface(s), 0);
    auto em = [s](int x, int y) {
        return reinterpret_cast<const Uint32 *>(static_cast<const Uint8 *>(s->pixels) +
                                                static_cast<std::ptrdiff_t>(y) * s->pitch)[x] &
               0xFFFFFFu;
    };
    // The literals follow from the masks chosen above: (112, 128, 144) is 0x708090, and the wind's
    // end at (100, 50) shows up at (105, 55) as 0x4F4F4F, that is 79 three times.
    EXPECT_EQ(em(20, 300), 0x708090u) << "the trail, written under the lock";
    EXPECT_EQ(em(16, 300), 0x98FB98u);
    EXPECT_EQ(em(105, 55), 0x4F4F4Fu);
    EXPECT_EQ(em(10, 20), 0u);
    SDL_UnlockSurface(s);
    s->flags = flags;
    SDL_FreeSurface(s);
}

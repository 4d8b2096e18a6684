// The walk as a table: one row per step, its numbers taken from the step's own trace text.
#ifndef QUELVANOS_TABELA_H
#define QUELVANOS_TABELA_H

#include <array>
#include <string>
#include <vector>

class tabela {
  public:
    struct linha {
        int passo;                        // from 1
        int x, y;                         // before the step
        std::string rumo_alvo;            // target heading, as the trace writes it
        std::array<std::string, 6> caixa; // trace densities, slot order
        std::string rumo;                 // heading taken, as the trace writes it
        int quero;                        // slot of the point it aimed at
        int area;                         // slot whose fixed heading it took, or -1
        int nx, ny;                       // after the step: the cell it marked
    };

    // The header of the CSV, without its line end.
    static const char *cabecalho();

    // Adds a step from the text it wrote ("\n<heading> <six densities, each with a
    // space>\n<heading>"). False when the text is not one step's two lines. `quero` is the slot it
    // aimed at, `area` the slot whose heading it took (or -1).
    bool adiciona(int x, int y, const std::string &texto, int quero, int area, int nx, int ny);

    const std::vector<linha> &linhas() const { return linhas_; }
    // Header and rows, LF line ends; a field that holds a comma, a quote or a line break is
    // quoted, its quotes doubled, so any text reads back as it was.
    std::string csv() const;

  private:
    std::vector<linha> linhas_;
};

#endif

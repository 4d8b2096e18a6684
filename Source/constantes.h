// Compile-time constants shared by the world, the density boxes, the robot and the view.
#ifndef QUELVANOS_CONSTANTES_H
#define QUELVANOS_CONSTANTES_H

#include <cstdint>

// Unsigned on purpose: expressions mixing them with signed values are evaluated unsigned,
// which the robot's arrival test and the step trace rely on.
const std::uint32_t X = 600;            // grid extent along x (screen columns)
const std::uint32_t Y = 600;            // grid extent along y (screen rows)
const std::uint32_t C = 6;              // number of density boxes
const std::uint32_t IT = 3;             // values per cell: vegetation, 3-D copy, robot layer
const std::uint32_t IC = 5;             // values per box row: density and four bounds
const std::uint32_t TAM_PASSO = 5;      // the program's box side, step length and arrival radius
const std::uint32_t MIN_DENSIDADE = 25; // density of a box whose 25 cells all hold 1

#endif

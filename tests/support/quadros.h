// Expected pictures of the walk, computed from the grid by the colour table, and exact comparison.
#ifndef QUELVANOS_TESTS_QUADROS_H
#define QUELVANOS_TESTS_QUADROS_H

#include "picture.h"

#include <gtest/gtest.h>

#include <string>

// The picture after `passos` steps of the fixed walk (0: the start-up world; a large number:
// the whole walk, to the arrival), one pixel per cell.
Picture quadro_depois_de(int passos);
// The start-up world, or the whole walk's final picture.
Picture esperada(bool caminhada);

// Exact comparison; on a mismatch both pictures are written to the failure folder for a look.
::testing::AssertionResult mesma_imagem(const Picture &vista, const Picture &esperado,
                                        const std::string &nome);

#endif

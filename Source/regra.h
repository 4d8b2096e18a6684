// The rule as a value: everything the step takes from the program's constants, so that a walk
// says which rule it walks by. A default-made rule is the program's own.
#ifndef QUELVANOS_REGRA_H
#define QUELVANOS_REGRA_H

#include "constantes.h"

struct regra {
    // How the target heading is aimed: always forward (the one-argument arctangent, within
    // -90 to 90 degrees, as the program has it), or back at a target that lies behind as well.
    enum class mira { frente, ambas };

    // Each box's side, in cells.
    int caixa = static_cast<int>(TAM_PASSO);
    // The step's length: the 5.0 both offsets are taken of, trunc(cos * passo) and
    // trunc(sin * passo).
    int passo = static_cast<int>(TAM_PASSO);
    // Arrived within this many cells of the target on both axes.
    int chegada = static_cast<int>(TAM_PASSO);
    // The deviation heading of each slot, in degrees; it belongs to the slot number, not to where
    // its box lies.
    float angulo_do_slot[C] = {-90.0f, 45.0f, 0.0f, 0.0f, -45.0f, 90.0f};
    // No straight reversal right after a vertical deviation (two rules, the second seeing the
    // first's result).
    bool sem_reversao = true;
    mira alvo = mira::frente;
    // Whether the boxes turn the robot at all.
    bool desvia = true;

    friend bool operator==(const regra &a, const regra &b) {
        for (unsigned s = 0; s < C; s++)
            if (a.angulo_do_slot[s] != b.angulo_do_slot[s]) return false;
        return a.caixa == b.caixa && a.passo == b.passo && a.chegada == b.chegada &&
               a.sem_reversao == b.sem_reversao && a.alvo == b.alvo && a.desvia == b.desvia;
    }
    friend bool operator!=(const regra &a, const regra &b) { return !(a == b); }
    // Whether this is the program's rule.
    bool do_programa() const { return *this == regra{}; }

    // The deviation headings when each slot turns toward its own box.
    static constexpr float angulos_das_caixas[C] = {-90.0f, 90.0f, 45.0f, 0.0f, -45.0f, 0.0f};
    // Whether the slots' headings are these (or, with `das_caixas` false, the program's).
    bool angulos_sao(bool das_caixas) const {
        const regra padrao;
        for (unsigned s = 0; s < C; s++)
            if (angulo_do_slot[s] !=
                (das_caixas ? angulos_das_caixas[s] : padrao.angulo_do_slot[s]))
                return false;
        return true;
    }
};

#endif

// A table of random reals, printed by one internal procedure and summarised
// (mean and maximum) by another.
#include <array>
#include <cstddef>

#include "frame/program.hpp"
#include "frame/random.hpp"
#include "frame/statement.hpp"

namespace {

constexpr console::Source randstat{"randstat"};

// Both procedures take the table by reference; its extent is fixed here, not passed.
constexpr int taille = 10;
using Table = std::array<float, taille>;

void affichage(const Table& tab) { console::Write{randstat.at_line(32)} << tab; }

void proc_max_moy(const Table& tab, float& moy, float& max) {
    max = tab[0];
    moy = tab[0];
    for (std::size_t i = 1; i < tab.size(); ++i) {
        if (tab[i] > max) max = tab[i];  // strict: the first largest element stays
        moy = moy + tab[i];               // every partial sum is rounded to a 32-bit real
    }
    moy = moy / taille;
}

}  // namespace

extern "C" void MAIN__() {
    Table tab;
    float moy;
    float max;

    console::random_fill(tab);
    console::Write{randstat.at_line(7)} << "Voici le tableau tab rempli aleatoirement";
    affichage(tab);
    proc_max_moy(tab, moy, max);
    console::Write{randstat.at_line(10)} << "Moyenne=" << moy << "Maximum=" << max;
}

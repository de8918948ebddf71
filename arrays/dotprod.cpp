// The dot product of two fixed vectors.
#include <array>
#include <cstddef>

#include "frame/program.hpp"
#include "frame/statement.hpp"
#include "frame/wrapping.hpp"

namespace {

constexpr console::Source dotprod{"dotprod"};

constexpr std::array<wrapping::Int32, 4> vecteur_a{1, 2, 3, 4};
constexpr std::array<wrapping::Int32, 4> vecteur_b{1, 1, 1, 1};

}  // namespace

extern "C" void MAIN__() {
    wrapping::Int32 p = 0;
    // Each pair is multiplied and summed in wrapping::Int32, so with these vectors p becomes
    // 1+2+3+4 = 10.
    for (std::size_t k = 0; k < vecteur_a.size(); ++k) p = p + vecteur_a[k] * vecteur_b[k];

    console::Write{dotprod.at_line(7)} << "p=" << p;
}

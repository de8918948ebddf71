// Sum of the odd integers up to n, with a counted loop of step 2: its passes
// are counted out before the first one.
#include <cstdint>

#include "frame/counted_loop.hpp"
#include "frame/program.hpp"
#include "frame/statement.hpp"
#include "frame/wrapping.hpp"

namespace {

constexpr console::Source oddsum{"oddsum"};
constexpr console::Format result{R"f(("la somme des termes impairs, inferieurs a ",i3," est ",i6))f"};

// Zero at load and never reset: the body runs once per process.
constinit wrapping::Int32 somme = 0;

}  // namespace

extern "C" void MAIN__() {
    std::int32_t n = 0;  // what a read that supplies no value leaves

    console::Write{oddsum.at_line(5)} << "Donner la valeur de n :";
    console::Read{oddsum.at_line(6)} >> n;

    for (const std::int32_t i : iteration::counted_loop(1, n, 2)) somme = somme + i;

    console::Write{oddsum.at_line(10), result} << n << somme;
}

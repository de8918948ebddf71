// Sum of the first n integers, added one by one with a counted loop.
#include <cstdint>

#include "frame/counted_loop.hpp"
#include "frame/program.hpp"
#include "frame/statement.hpp"
#include "frame/wrapping.hpp"

namespace {

constexpr console::Source runsum{"runsum"};
constexpr console::Format result{R"f(("la somme des ",i3," premiers termes est ",i6))f"};

// Zero at load and never reset: the body runs once per process.
constinit wrapping::Int32 somme = 0;

}  // namespace

extern "C" void MAIN__() {
    std::int32_t n = 0;  // what a read that supplies no value leaves

    console::Write{runsum.at_line(5)} << "Donner la valeur de n :";
    console::Read{runsum.at_line(6)} >> n;

    for (const std::int32_t i : iteration::counted_loop(1, n)) somme = somme + i;

    console::Write{runsum.at_line(11), result} << n << somme;
}

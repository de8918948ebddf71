// Tells whether the compiler rounds a product to a 32-bit real before adding
// to it, as every real operation of the suite must be rounded, or fuses the
// two. The operands come from the command line, so nothing is folded at
// compile time: for 1 + 2^-12 squared, less 1 + 2^-11, the rounded product
// gives 0, the fused one 2^-24.
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    const float a = std::strtof(argv[1], nullptr);
    const float b = std::strtof(argv[2], nullptr);
    const float c = std::strtof(argv[3], nullptr);
    const float result = a * b + c;
    std::puts(result == 0.0F ? "rounded" : "fused");
    return 0;
}

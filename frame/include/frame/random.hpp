// The runtime's random numbers.
#pragma once

#include <span>

namespace console {

// Gives every element, in order, a pseudo-random value in [0, 1). The
// generator and its seeding are the runtime's.
void random_fill(std::span<float> elements);

}  // namespace console

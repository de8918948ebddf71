// The program body. Each program defines it; the frame's main runs it once,
// after the runtime has the command line and its settings. The name is the
// one the runtime knows a main program body by: its backtraces name MAIN__,
// and the suite's cases look for it there.
#pragma once

#include <cfloat>

extern "C" void MAIN__();

// Every real operation of a body is rounded to a 32-bit real, as the
// runtime's own results are: randstat's mean adds its partial sums so. The
// x87 unit of the 32-bit x86 targets would keep them in extended precision
// unless told to use SSE (targets.txt).
static_assert(FLT_EVAL_METHOD == 0, "float arithmetic must be evaluated in float");

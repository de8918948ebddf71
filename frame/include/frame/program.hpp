// The program body. Each program defines it; the frame's main runs it once,
// after the runtime has the command line and its settings. The name is the
// one the runtime knows a main program body by: its backtraces name MAIN__,
// and the suite's cases look for it there.
#pragma once

extern "C" void MAIN__();

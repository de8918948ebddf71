// The one start of every program, whichever entry calls it: the native
// main, and the web page's module, which carries every body and starts the
// one the page names.
#pragma once

namespace console::detail {

// Hands the runtime the command line and the settings, runs body, and hands
// over the record it left open. A fatal error ends the process inside the
// runtime, so this returns only after a normal run.
void run_program(int argc, char** argv, void (*body)());

}  // namespace console::detail

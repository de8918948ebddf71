/* The runtime's backtrace after a fatal error, where no unwinder can walk
   the frames of a WebAssembly program: its report ends with the backtrace's
   header, as on the targets whose unwinder stops early. */
#include "libgfortran.h"

void show_backtrace (bool in_signal_handler __attribute__ ((unused)))
{
}

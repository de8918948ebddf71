// Refused output. The runtime drops a record that standard output does not
// take and carries on as if it had been written; the frame notices instead.
#pragma once

#include "frame/statement.hpp"

namespace console::detail {

// errno of the first write to standard output that failed, or 0.
extern int refused;

// Hands the records that the runtime holds for standard output to it now, so
// that a refusal is found at the statement whose record it was.
void push_output();

// Ends the run with the runtime's report of the refused output, naming the
// statement.
[[noreturn]] void report_refused(Location where);

}  // namespace console::detail

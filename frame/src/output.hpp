// Standard output, one record at a time. The runtime writes a pipe or a
// terminal once per statement, and a regular file when its buffer fills; it
// drops a record that standard output refuses and carries on as if it had
// been written. The frame holds what the runtime writes while a record is
// open and hands the complete record to standard output in one write; a
// refused record ends the run with the runtime's report, at the statement
// that completed it.
#pragma once

#include "frame/statement.hpp"

namespace console::detail {

// A write statement at where begins: what it writes waits for the end of its record.
void begin_record(Location where);

// The write statement ends. A complete record goes to standard output now,
// or the run ends with the report of the refused record.
void end_statement(bool record_complete);

// The open record goes to standard output as far as it stands: the record
// is complete, or the program is about to wait for input (so that a prompt
// without a line end shows) or to end.
void hand_over_open_record();

// Whether the runtime was asked not to buffer standard output (its own
// variables GFORTRAN_UNBUFFERED_ALL and GFORTRAN_UNBUFFERED_PRECONNECTED):
// the frame then hands over each statement's bytes at once, as the runtime
// writes them. Read once, before the body runs.
void read_buffering_wishes();

}  // namespace console::detail

// Standard output, one record at a time. The runtime writes a pipe or a
// terminal once per statement, and a regular file when its buffer fills; it
// drops a record that standard output refuses and carries on as if it had
// been written. The frame holds what the runtime writes while a record is
// open and hands the complete record to standard output in one write; a
// refused record ends the run with the runtime's report, at the statement
// that completed it.
#pragma once

#include "frame/location.hpp"

namespace console::detail {

// The program begins: a write that failed before it is not its own (a
// fuzzer's instrumentation writes to its own descriptors before main).
void begin_program();

// The record of standard output that write statements have begun and not
// yet completed, if any, and the latest of those statements: the one that
// completes the record when it ends, and that a refusal is reported at.
struct OpenRecord {
    bool open = false;
    Location latest{};
};
extern OpenRecord open_record;

// A write statement at where begins: what it writes waits for the end of its
// record. Inline, since every item of a row of fields is a statement.
inline void begin_record(Location where) {
    open_record.latest = where;
    open_record.open = true;
}

// The open record goes to standard output as far as it stands: the record
// is complete, or the program is about to wait for input (so that a prompt
// without a line end shows) or to end. A record that standard output
// refuses ends the run with the runtime's report.
//
// The runtime's own variables GFORTRAN_UNBUFFERED_ALL and _PRECONNECTED
// change nothing here: they ask the runtime to write as it goes, which it
// does, and the frame hands each record on as soon as it is complete.
void hand_over_open_record();

}  // namespace console::detail

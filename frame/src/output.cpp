// The runtime writes standard output through write(): once per statement
// on a pipe or a terminal, when its buffer fills on a regular file. It
// ignores a failure, and takes a write that would block on a non-blocking
// descriptor for one. Each platform's write() hands what the runtime writes
// to intercept() (system/). While a record is open, what the runtime writes
// to standard output is held here; the frame hands the record on in one
// write when it is complete, or when the program is about to wait for
// input or to end. That write waits until a full descriptor takes more and
// completes short writes, and a failure ends the run with the runtime's
// report at the statement that completed the record.
#include "output.hpp"

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "gfortran.hpp"
#include "system/calls.hpp"

namespace console::detail {

namespace {

// errno of the first write to standard output that failed, or 0.
int refused = 0;

// What the runtime wrote of the open record.
struct HeldRecord {
    std::array<char, 64 * 1024> bytes;  // a longer record goes out in pieces of this size, in order
    std::size_t size = 0;
    int fd = 0;  // the descriptor the runtime wrote them to; none while size is 0
};
// Zero at load, in no initialised data: the program file does not carry the bytes.
HeldRecord held;

// A write that carries standard output: its first failure is remembered.
Written output_write(int fd, const char* bytes, std::size_t count) {
    const Written written = system_write(fd, bytes, count);
    if (written < 0 && fd != standard_error && refused == 0) refused = errno;
    return written;
}

// Everything held goes to standard output, in one write where the
// descriptor takes it.
void hand_over_held() {
    if (held.size == 0) return;
    std::size_t done = 0;
    while (done < held.size) {
        const Written written = output_write(held.fd, held.bytes.data() + done, held.size - done);
        if (written <= 0) break;  // refused: the record is lost
        done += static_cast<std::size_t>(written);
    }
    held.size = 0;
}

void hold(int fd, const char* bytes, std::size_t count) {
    if (count > held.bytes.size() - held.size || fd != held.fd) {
        hand_over_held();
        held.fd = fd;
        if (count > held.bytes.size()) {
            output_write(fd, bytes, count);
            return;
        }
    }
    // The room is checked above, so the C library's checked copy, which
    // _FORTIFY_SOURCE would call, checks nothing more.
    __builtin_memcpy(held.bytes.data() + held.size, bytes, count);
    held.size += count;
}

[[noreturn]] void report_refused(Location where) {
    // The runtime's own words for a failing statement on a unit.
    char statement[160];
    std::snprintf(statement, sizeof statement, "At line %d of file %s (unit = %d, file = 'stdout')", where.line,
                  where.source, gfortran::output_unit);
    gfortran::_gfortran_runtime_error_at(statement, "%s", std::strerror(refused));
}

}  // namespace

OpenRecord open_record;

Written intercept(int fd, const char* bytes, std::size_t count) {
    if (fd != standard_error && open_record.open) {
        hold(fd, bytes, count);
        return static_cast<Written>(count);
    }
    if (fd == standard_error) before_report();
    return output_write(fd, bytes, count);
}

// From here on nothing waits, since the runtime's last flush at the end of
// the process comes after anything the frame could do.
void before_report() {
    hand_over_held();
    open_record.open = false;
}

void begin_program() { refused = 0; }

void hand_over_open_record() {
    if (!open_record.open) return;  // no record is open
    // A regular file's bytes are still in the runtime's buffer.
    const std::int32_t unit = gfortran::output_unit;
    gfortran::_gfortran_flush_i4(&unit);
    hand_over_held();
    open_record.open = false;
    if (refused != 0) report_refused(open_record.latest);
}

}  // namespace console::detail

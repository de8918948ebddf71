// The runtime writes standard output through the C library's write(): once
// per statement on a pipe or a terminal, when its buffer fills on a regular
// file. It ignores a failure, and takes a write that would block on a
// non-blocking descriptor for one. The definition of write() here stands in
// front of the C library's (the dynamic linker binds the runtime's calls to
// the program's own write, and a static link finds it before the C
// library's). While a record is open it holds what the runtime writes
// to standard output; the frame hands the record on in one write when it is
// complete, or when the program is about to wait for input or to end. That
// write waits until a full descriptor takes more and completes short writes,
// and a failure ends the run with the runtime's report at the statement that
// completed the record.
#include "output.hpp"

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "gfortran.hpp"

#ifdef _WIN32
extern "C" int _write(int fd, const void* bytes, unsigned int count);
#else
#include <poll.h>
#include <sys/uio.h>
#include <unistd.h>
#ifdef __EMSCRIPTEN__
#include <wasi/api.h>
#else
#include <sys/syscall.h>
#endif
#endif

namespace {

using console::Location;

// Every write but the runtime's own reports on standard error carries
// standard output: with standard output closed, the runtime writes to an
// invalid descriptor, and that fails too.
constexpr int standard_error = 2;

// errno of the first write to standard output that failed, or 0.
int refused = 0;
// Whether a record is open: what the runtime writes to standard output waits
// for its end.
bool record_open = false;
// The latest write statement: the one that completes a record when it ends.
Location latest{};

// What the runtime wrote of the open record.
struct HeldRecord {
    std::array<char, 64 * 1024> bytes;  // a longer record goes out in pieces of this size, in order
    std::size_t size = 0;
    int fd = 0;  // the descriptor the runtime wrote them to; none while size is 0
};
// Zero at load, in no initialised data: the program file does not carry the bytes.
HeldRecord held;

void remember_refusal() {
    if (refused == 0) refused = errno;
}

#ifdef _WIN32

// What the C library's write returns.
using Written = int;

Written system_write(int fd, const char* bytes, std::size_t count) {
    // The C library counts in unsigned int, which is std::size_t on 32-bit
    // Windows and narrower on 64-bit: one cast serves both, and g++ calls it
    // useless on the first.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuseless-cast"
    const auto narrowed = static_cast<unsigned int>(count);
#pragma GCC diagnostic pop
    const Written written = _write(fd, bytes, narrowed);
    if (written < 0 && fd != standard_error) remember_refusal();
    return written;
}

#else

using Written = ssize_t;

#ifdef __EMSCRIPTEN__

// The static link has no other write than this file's: the system's is the
// WebAssembly system interface under it, which answers with the error number.
ssize_t next_write(int fd, const void* bytes, std::size_t count) {
    const __wasi_ciovec_t piece{static_cast<const std::uint8_t*>(bytes), count};
    __wasi_size_t written = 0;
    const __wasi_errno_t error = __wasi_fd_write(static_cast<__wasi_fd_t>(fd), &piece, 1, &written);
    if (error != 0) {
        errno = error;
        return -1;
    }
    return static_cast<ssize_t>(written);
}

#else

// The kernel's write, which the C library's only wraps. Asked for directly,
// it needs no other definition of write than this file's: a static program
// has none for the dynamic linker to find, and a dynamic one saves the
// lookup of one at its first write.
ssize_t next_write(int fd, const void* bytes, std::size_t count) { return syscall(SYS_write, fd, bytes, count); }

#endif

// Waits until something happens to fd: it takes more, or it never will (its
// reader went away). The next write says which, with the real error: EPIPE
// and SIGPIPE rather than this wait's EAGAIN. False if the wait itself fails.
bool wait_writable(int fd) {
    pollfd request{fd, POLLOUT, 0};
    int ready = 0;
    do ready = poll(&request, 1, -1);
    while (ready < 0 && errno == EINTR);
    return ready > 0;
}

// What is left of a write that did not take everything at once: the rest of
// the bytes, after the descriptor has room, or the failure. Out of line, so
// that a write taken whole costs a call and a comparison.
[[gnu::noinline]] ssize_t finish_write(int fd, const char* bytes, std::size_t count, ssize_t written) {
    std::size_t done = 0;
    while (true) {
        if (written > 0) {
            done += static_cast<std::size_t>(written);
            if (done == count) return static_cast<ssize_t>(done);
        } else if (written == 0) {
            return static_cast<ssize_t>(done);
        } else if (errno != EINTR && !((errno == EAGAIN || errno == EWOULDBLOCK) && wait_writable(fd))) {
            if (done > 0) return static_cast<ssize_t>(done);  // the failure comes back at the next write
            if (fd != standard_error) remember_refusal();
            return written;
        }
        written = next_write(fd, bytes + done, count - done);
    }
}

Written system_write(int fd, const char* bytes, std::size_t count) {
    const Written written = next_write(fd, bytes, count);
    if (static_cast<std::size_t>(written) == count) return written;
    return finish_write(fd, bytes, count, written);
}

#endif

// Everything held goes to standard output, in one write where the
// descriptor takes it.
void hand_over_held() {
    if (held.size == 0) return;
    std::size_t done = 0;
    while (done < held.size) {
        const Written written = system_write(held.fd, held.bytes.data() + done, held.size - done);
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
            system_write(fd, bytes, count);
            return;
        }
    }
    // The room is checked above, so the C library's checked copy, which
    // _FORTIFY_SOURCE would call, checks nothing more.
    __builtin_memcpy(held.bytes.data() + held.size, bytes, count);
    held.size += count;
}

// Standard error: the runtime's fatal report, which comes after what was
// written before it. From here on nothing waits, since the runtime's last
// flush at the end of the process comes after anything the frame could do.
void before_report() {
    hand_over_held();
    record_open = false;
}

Written intercept(int fd, const void* bytes, std::size_t count) {
    const auto* text = static_cast<const char*>(bytes);
    if (fd != standard_error && record_open) {
        hold(fd, text, count);
        return static_cast<Written>(count);
    }
    if (fd == standard_error) before_report();
    return system_write(fd, text, count);
}

#ifndef _WIN32

#ifdef __EMSCRIPTEN__

// As for write: nothing else in the static link. Only reports come this
// way, so their pieces may go one at a time.
ssize_t next_writev(int fd, const iovec* pieces, int count) {
    ssize_t total = 0;
    for (int piece = 0; piece < count; ++piece) {
        const ssize_t written = next_write(fd, pieces[piece].iov_base, pieces[piece].iov_len);
        if (written < 0) return total > 0 ? total : written;
        total += written;
        if (static_cast<std::size_t>(written) < pieces[piece].iov_len) break;
    }
    return total;
}

#else

ssize_t next_writev(int fd, const iovec* pieces, int count) { return syscall(SYS_writev, fd, pieces, count); }

#endif

#endif

[[noreturn]] void report_refused(Location where) {
    // The runtime's own words for a failing statement on a unit.
    char statement[160];
    std::snprintf(statement, sizeof statement, "At line %d of file %s (unit = %d, file = 'stdout')", where.line,
                  where.source, gfortran::output_unit);
    gfortran::_gfortran_runtime_error_at(statement, "%s", std::strerror(refused));
}

}  // namespace

#ifdef _WIN32
extern "C" int write(int fd, const void* bytes, unsigned int count) { return intercept(fd, bytes, count); }
#else
extern "C" ssize_t write(int fd, const void* bytes, std::size_t count) { return intercept(fd, bytes, count); }

// The runtime writes the first lines of most fatal reports with writev, and
// only standard error gets them: the open record shows before them.
extern "C" ssize_t writev(int fd, const iovec* pieces, int count) {
    if (fd == standard_error) before_report();
    return next_writev(fd, pieces, count);
}
#endif

namespace console::detail {

void begin_record(Location where) {
    latest = where;
    record_open = true;
}

void begin_program() { refused = 0; }

void hand_over_open_record() {
    if (!record_open) return;  // no record is open
    // A regular file's bytes are still in the runtime's buffer.
    const std::int32_t unit = gfortran::output_unit;
    gfortran::_gfortran_flush_i4(&unit);
    hand_over_held();
    record_open = false;
    if (refused != 0) report_refused(latest);
}

}  // namespace console::detail

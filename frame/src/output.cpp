// The runtime writes standard output through the C library's write(): it
// ignores a failure, and takes a write that would block on a non-blocking
// descriptor for one. This definition stands in front of the C library's (the
// dynamic linker binds the runtime's calls to the program's own write, and on
// Windows the static link finds it before the C library's alias): it waits
// until a full descriptor takes more, completes short writes, and remembers a
// failure, which the statement then reports as the loss of its record.
#include "output.hpp"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "gfortran.hpp"

#ifdef _WIN32
extern "C" int _write(int fd, const void* bytes, unsigned int count);
#else
#include <dlfcn.h>
#include <poll.h>
#include <unistd.h>
#endif

namespace console::detail {

int refused = 0;

namespace {

constexpr int standard_error = 2;

void remember(int fd) {
    // Every write but the runtime's own reports on standard error carries
    // standard output; with standard output closed, the runtime writes to
    // an invalid descriptor, and that fails too.
    if (fd != standard_error && refused == 0) refused = errno;
}

}  // namespace

}  // namespace console::detail

#ifdef _WIN32
extern "C" int write(int fd, const void* bytes, unsigned int count) {
    const int written = _write(fd, bytes, count);
    if (written < 0) console::detail::remember(fd);
    return written;
}
#else
namespace {

using WriteFunction = ssize_t (*)(int, const void*, std::size_t);

ssize_t first_write(int fd, const void* bytes, std::size_t count);

// The C library's write, found at the first call: the pointer needs no
// initialisation at run time, so it is right even for a write that a shared
// library makes before this program's own initialisation.
WriteFunction next_write = first_write;

ssize_t first_write(int fd, const void* bytes, std::size_t count) {
    next_write = reinterpret_cast<WriteFunction>(dlsym(RTLD_NEXT, "write"));
    return next_write(fd, bytes, count);
}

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
            console::detail::remember(fd);
            return written;
        }
        written = next_write(fd, bytes + done, count - done);
    }
}

}  // namespace

extern "C" ssize_t write(int fd, const void* bytes, std::size_t count) {
    const ssize_t written = next_write(fd, bytes, count);
    if (static_cast<std::size_t>(written) == count) return written;
    return finish_write(fd, static_cast<const char*>(bytes), count, written);
}
#endif

namespace console::detail {

void push_output() {
    const std::int32_t unit = gfortran::output_unit;
    gfortran::_gfortran_flush_i4(&unit);
}

void report_refused(Location where) {
    // The runtime's own words for a failing statement on a unit.
    char statement[160];
    std::snprintf(statement, sizeof statement, "At line %d of file %s (unit = %d, file = 'stdout')", where.line,
                  where.source, gfortran::output_unit);
    gfortran::_gfortran_runtime_error_at(statement, "%s", std::strerror(refused));
}

}  // namespace console::detail

// POSIX systems (Linux, WebAssembly): write() and writev() in front of the
// C library's (the dynamic linker binds the runtime's calls to the
// program's own, and a static link finds them before the C library's),
// and the frame's complete write on the system's one-shot write.
#include <poll.h>

#include <cerrno>

#include "calls.hpp"
#include "kernel.hpp"

namespace console::detail {

namespace {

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
[[gnu::noinline]] Written finish_write(int fd, const char* bytes, std::size_t count, ssize_t written) {
    std::size_t done = 0;
    while (true) {
        if (written > 0) {
            done += static_cast<std::size_t>(written);
            if (done == count) return static_cast<Written>(done);
        } else if (written == 0) {
            return static_cast<Written>(done);
        } else if (errno != EINTR && !((errno == EAGAIN || errno == EWOULDBLOCK) && wait_writable(fd))) {
            return done > 0 ? static_cast<Written>(done) : -1;  // the failure comes back at the next write
        }
        written = kernel_write(fd, bytes + done, count - done);
    }
}

}  // namespace

Written system_write(int fd, const char* bytes, std::size_t count) {
    const ssize_t written = kernel_write(fd, bytes, count);
    if (static_cast<std::size_t>(written) == count) return written;
    return finish_write(fd, bytes, count, written);
}

}  // namespace console::detail

extern "C" ssize_t write(int fd, const void* bytes, std::size_t count) {
    return console::detail::intercept(fd, static_cast<const char*>(bytes), count);
}

// The runtime writes the first lines of most fatal reports with writev, and
// only standard error gets them: the open record shows before them.
extern "C" ssize_t writev(int fd, const iovec* pieces, int count) {
    if (fd == console::detail::standard_error) console::detail::before_report();
    return console::detail::kernel_writev(fd, pieces, count);
}

// The WebAssembly system interface's answers, as the C library gives them.
#pragma once

#include <wasi/api.h>

#include <cerrno>
#include <sys/types.h>

namespace console::detail {

// What a read or write of the system interface did: the bytes it moved, or
// -1 with errno set to its error, whose numbers the C library's share.
inline ssize_t wasi_result(__wasi_errno_t error, __wasi_size_t done) {
    if (error != 0) {
        errno = error;
        return -1;
    }
    return static_cast<ssize_t>(done);
}

}  // namespace console::detail

// WebAssembly: the static link has no other write than posix.cpp's, so the
// system's is the system interface under it.
#include "wasi.hpp"

#include <cstdint>

#include "kernel.hpp"

namespace console::detail {

ssize_t kernel_write(int fd, const void* bytes, std::size_t count) {
    const __wasi_ciovec_t piece{static_cast<const std::uint8_t*>(bytes), count};
    __wasi_size_t written = 0;
    return wasi_result(__wasi_fd_write(static_cast<__wasi_fd_t>(fd), &piece, 1, &written), written);
}

// Only reports come this way, so their pieces may go one at a time.
ssize_t kernel_writev(int fd, const iovec* pieces, int count) {
    ssize_t total = 0;
    for (int piece = 0; piece < count; ++piece) {
        const ssize_t written = kernel_write(fd, pieces[piece].iov_base, pieces[piece].iov_len);
        if (written < 0) return total > 0 ? total : written;
        total += written;
        if (static_cast<std::size_t>(written) < pieces[piece].iov_len) break;
    }
    return total;
}

}  // namespace console::detail

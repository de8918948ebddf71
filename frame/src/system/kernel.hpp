// The one write and the one gathering write of a POSIX system, as its
// kernel or system interface answers them (linux.cpp, wasi.cpp): no
// waiting, no retry. posix.cpp builds the frame's writes on them.
#pragma once

#include <sys/types.h>
#include <sys/uio.h>

#include <cstddef>

namespace console::detail {

ssize_t kernel_write(int fd, const void* bytes, std::size_t count);
ssize_t kernel_writev(int fd, const iovec* pieces, int count);

}  // namespace console::detail

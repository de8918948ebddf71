// Linux: the kernel's write and writev, which the C library's only wrap.
// Asked for directly, they need no other definition of write than
// posix.cpp's: a static program has none for the dynamic linker to find,
// and a dynamic one saves the lookup of one at its first write.
#include <sys/syscall.h>
#include <unistd.h>

#include "kernel.hpp"

namespace console::detail {

ssize_t kernel_write(int fd, const void* bytes, std::size_t count) { return syscall(SYS_write, fd, bytes, count); }

ssize_t kernel_writev(int fd, const iovec* pieces, int count) { return syscall(SYS_writev, fd, pieces, count); }

}  // namespace console::detail

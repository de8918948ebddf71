// Linux: the kernel's write and writev, which the C library's only wrap.
// Asked for directly, they need no other definition of write than
// posix.cpp's: a static program has none for the dynamic linker to find,
// and a dynamic one saves the lookup of one at its first write.
#include <sys/syscall.h>
#include <unistd.h>

#include "kernel.hpp"

// The C library checks the sizes that the compiler can tell only at level 3
// (Hardening.cmake): an optimised build without the sanitizers, which check
// every access themselves, must not ship at a lower one unnoticed.
#if defined(__SANITIZE_ADDRESS__)
#define CONSOLE_SANITIZED 1
#elif defined(__has_feature)
#define CONSOLE_SANITIZED __has_feature(address_sanitizer)
#endif
#if defined(__OPTIMIZE__) && !CONSOLE_SANITIZED && (!defined(_FORTIFY_SOURCE) || _FORTIFY_SOURCE < 3)
#error "an optimised Linux build needs _FORTIFY_SOURCE=3"
#endif

namespace console::detail {

ssize_t kernel_write(int fd, const void* bytes, std::size_t count) { return syscall(SYS_write, fd, bytes, count); }

ssize_t kernel_writev(int fd, const iovec* pieces, int count) { return syscall(SYS_writev, fd, pieces, count); }

}  // namespace console::detail

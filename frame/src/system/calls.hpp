// Between the policy of standard output (output.cpp) and each platform's
// own calls (one file per platform, chosen by frame/CMakeLists.txt). The
// platform's file defines write(), and writev() where the runtime calls it,
// in front of its C library's, and hands what the runtime writes to the
// policy; the policy writes through system_write.
#pragma once

#include <cstddef>

namespace console::detail {

// Bytes written, or -1 with errno set.
using Written = std::ptrdiff_t;

// Writes count bytes to fd: waits while a full descriptor takes no more, and
// completes short writes. Fewer than count only when a failure follows,
// which the next write reports; -1 when nothing was written.
Written system_write(int fd, const char* bytes, std::size_t count);

// What the runtime writes, as the platform's write() receives it.
Written intercept(int fd, const char* bytes, std::size_t count);

// Standard error is about to carry the runtime's fatal report: what was
// written before it shows first.
void before_report();

// Every write but the runtime's own reports on standard error carries
// standard output: with standard output closed, the runtime writes to an
// invalid descriptor, and that fails too.
inline constexpr int standard_error = 2;

}  // namespace console::detail

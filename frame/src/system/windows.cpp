// Windows: the C library's write, whose name the runtime calls too. MinGW's
// runtime never calls writev.
#include "calls.hpp"

extern "C" int _write(int fd, const void* bytes, unsigned int count);

namespace console::detail {

Written system_write(int fd, const char* bytes, std::size_t count) {
    // The C library counts in unsigned int, which is std::size_t on 32-bit
    // Windows and narrower on 64-bit: one cast serves both, and g++ calls it
    // useless on the first.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuseless-cast"
    const auto narrowed = static_cast<unsigned int>(count);
#pragma GCC diagnostic pop
    return _write(fd, bytes, narrowed);
}

}  // namespace console::detail

extern "C" int write(int fd, const void* bytes, unsigned int count) {
    // What was written fits the int that the C library answers with, which
    // is std::ptrdiff_t on 32-bit Windows: g++ calls the cast useless there.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuseless-cast"
    return static_cast<int>(console::detail::intercept(fd, static_cast<const char*>(bytes), count));
#pragma GCC diagnostic pop
}

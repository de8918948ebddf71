// Standard input in the web page: what the learner types at the page's
// terminal, a line at a time, as a terminal in canonical mode hands it on.
// The read of descriptor 0 waits for the page without blocking it: the
// module's call stack is unwound while the page runs, and rewound when the
// line arrives (emscripten's Asyncify). This read stands in front of the C
// library's, as the frame's write does.
#include <emscripten.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

#include "system/wasi.hpp"

namespace {

// The bytes of the next line typed, at most count of them (the rest waits
// for the next read); none when the input has ended (Ctrl-D on an empty line).
EM_ASYNC_JS(int, next_typed, (std::uint8_t * bytes, std::size_t count), {
    const typed = await Module.nextTyped(count);
    HEAPU8.set(typed, bytes);
    return typed.length;
});

}  // namespace

extern "C" ssize_t read(int fd, void* bytes, std::size_t count) {
    if (fd == STDIN_FILENO) return next_typed(static_cast<std::uint8_t*>(bytes), count);
    const __wasi_iovec_t piece{static_cast<std::uint8_t*>(bytes), count};
    __wasi_size_t done = 0;
    return console::detail::wasi_result(__wasi_fd_read(static_cast<__wasi_fd_t>(fd), &piece, 1, &done), done);
}

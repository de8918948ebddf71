// The entry of the web page's one module, which carries every program's
// body: the page starts it with the program's name, as a shell starts a
// program by its own, and it runs that body as a program's own main does.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "start.hpp"

// The bodies, each compiled with its MAIN__ renamed <name>_body (bodies.inc, made from programs.txt).
#define BODY(name) extern "C" void name##_body();
#include "bodies.inc"
#undef BODY

namespace {

struct Body {
    std::string_view name;
    void (*run)();
};

constexpr Body bodies[] = {
#define BODY(name) {#name, name##_body},
#include "bodies.inc"
#undef BODY
};

}  // namespace

int main(int argc, char** argv) {
    const std::string_view called = argc > 0 ? argv[0] : "";
    for (const Body& body : bodies) {
        if (body.name != called) continue;
        console::detail::run_program(argc, argv, body.run);
        // main's own return value is lost once a read has waited for the
        // page (the call stack was unwound and rewound): exit() keeps it.
        std::exit(0);
    }
    std::fprintf(stderr, "%.*s: no such program\n", static_cast<int>(called.size()), called.data());
    std::exit(127);
}

// The entry of the web page's one module, which carries every program's
// body: the page starts it with the program's name, as a shell starts a
// program by its own, and it runs that body as main.cpp runs a program's.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "gfortran.hpp"
#include "output.hpp"
#include "settings.hpp"

// The bodies, each compiled with its MAIN__ renamed <name>_body (web_bodies.inc, made from programs.txt).
#define BODY(name) extern "C" void name##_body();
#include "web_bodies.inc"
#undef BODY

namespace {

struct Body {
    std::string_view name;
    void (*run)();
};

constexpr Body bodies[] = {
#define BODY(name) {#name, name##_body},
#include "web_bodies.inc"
#undef BODY
};

}  // namespace

int main(int argc, char** argv) {
    const std::string_view called = argc > 0 ? argv[0] : "";
    for (const Body& body : bodies) {
        if (body.name != called) continue;
        gfortran::_gfortran_set_args(argc, argv);
        gfortran::_gfortran_set_options(gfortran::settings_handed_over, gfortran::settings.data());
        body.run();
        console::detail::hand_over_open_record();
        // main's own return value is lost once a read has waited for the
        // page (the call stack was unwound and rewound): exit() keeps it.
        std::exit(0);
    }
    std::fprintf(stderr, "%.*s: no such program\n", static_cast<int>(called.size()), called.data());
    std::exit(127);
}

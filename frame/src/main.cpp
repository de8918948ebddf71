// The program entry: the platform's start-up calls it, and it runs the
// program's one body.
#include "frame/program.hpp"
#include "start.hpp"

int main(int argc, char** argv) {
    console::detail::run_program(argc, argv, MAIN__);
    return 0;
}

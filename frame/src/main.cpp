// The program entry: hand the runtime the command line and the settings,
// run the body, and report success. A fatal error ends the process inside
// the runtime, so main returns only after a normal run.
#include "frame/program.hpp"
#include "gfortran.hpp"
#include "output.hpp"
#include "settings.hpp"

int main(int argc, char** argv) {
    console::detail::begin_program();
    gfortran::_gfortran_set_args(argc, argv);
    gfortran::_gfortran_set_options(gfortran::settings_handed_over, gfortran::settings.data());
    MAIN__();
    console::detail::hand_over_open_record();
    return 0;
}

/*
 * Runs a program's body between the runtime's start-up calls and the hand-over of its output.
 */
#include "start.hpp"

#include "gfortran.hpp"
#include "output.hpp"
#include "settings.hpp"

namespace console::detail {

void run_program(int argc, char** argv, void (*body)()) {
    // Forgets any write failure from before the program began.
    begin_program();
    gfortran::_gfortran_set_args(argc, argv);
    gfortran::_gfortran_set_options(gfortran::settings_handed_over, gfortran::settings.data());
    body();
    hand_over_open_record();
}

}  // namespace console::detail

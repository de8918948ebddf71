// What the references share: the runtime's own calls for the settings, a
// list-directed prompt and a list-directed read of one integer, each
// statement's block filled as a compiled Fortran program fills it: the
// fields its flags name, and no others.
#pragma once

#include <cstdint>

#include "gfortran.hpp"
#include "settings.hpp"

namespace reference {

inline constexpr char source[] = "reference";

inline void fill(gfortran::DataTransfer& block, std::int32_t flags, std::int32_t unit, std::int32_t line) {
    block.common.flags = flags;
    block.common.unit = unit;
    block.common.filename = source;
    block.common.line = line;
}

inline void start(int argc, char** argv) {
    gfortran::_gfortran_set_args(argc, argv);
    gfortran::_gfortran_set_options(gfortran::settings_handed_over, gfortran::settings.data());
}

template <std::size_t length>
void prompt(const char (&text)[length]) {
    gfortran::DataTransfer block;
    fill(block, gfortran::list_directed, gfortran::output_unit, 1);
    gfortran::_gfortran_st_write(&block);
    gfortran::_gfortran_transfer_character_write(&block, text, length - 1);
    gfortran::_gfortran_st_write_done(&block);
}

inline std::int32_t read_integer() {
    std::int32_t number = 0;
    gfortran::DataTransfer block;
    fill(block, gfortran::list_directed, gfortran::input_unit, 2);
    gfortran::_gfortran_st_read(&block);
    gfortran::_gfortran_transfer_integer(&block, &number, sizeof number);
    gfortran::_gfortran_st_read_done(&block);
    return number;
}

}  // namespace reference

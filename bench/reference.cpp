// reference: what a program costs that makes the runtime's own calls and
// nothing else, as a compiled Fortran program would: the settings, a prompt,
// a read of one integer and a formatted record. bench/run sets the programs'
// start-up beside it, built and linked as they are in the same build, so that
// what it shows above the reference is the frame's own cost.
#include <cstdint>

#include "gfortran.hpp"
#include "settings.hpp"

namespace {

constexpr char source[] = "reference";
constexpr char format[] = R"(("lu ",i11))";

gfortran::DataTransfer statement(std::int32_t flags, std::int32_t unit, std::int32_t line) {
    gfortran::DataTransfer block{};
    block.common.flags = flags;
    block.common.unit = unit;
    block.common.filename = source;
    block.common.line = line;
    return block;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace gfortran;
    _gfortran_set_args(argc, argv);
    _gfortran_set_options(settings_handed_over, settings.data());

    DataTransfer prompt = statement(list_directed, output_unit, 1);
    _gfortran_st_write(&prompt);
    _gfortran_transfer_character_write(&prompt, "Un entier :", 11);
    _gfortran_st_write_done(&prompt);

    std::int32_t number = 0;
    DataTransfer read = statement(list_directed, input_unit, 2);
    _gfortran_st_read(&read);
    _gfortran_transfer_integer(&read, &number, 4);
    _gfortran_st_read_done(&read);

    DataTransfer result = statement(format_given, output_unit, 3);
    result.format = format;
    result.format_len = sizeof format - 1;
    _gfortran_st_write(&result);
    _gfortran_transfer_integer_write(&result, &number, 4);
    _gfortran_st_write_done(&result);
    return 0;
}

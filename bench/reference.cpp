// reference: what a program costs that makes the runtime's own calls and
// nothing else, as a compiled Fortran program would: the settings, a prompt,
// a read of one integer and a formatted record. bench/run sets the programs'
// start-up beside it, built and linked as they are in the same build, so that
// what it shows above the reference is the frame's own cost.
#include "reference.hpp"

namespace {

constexpr char format[] = R"(("lu ",i11))";

}  // namespace

int main(int argc, char** argv) {
    using namespace gfortran;
    reference::start(argc, argv);
    reference::prompt("Un entier :");
    std::int32_t number = reference::read_integer();

    DataTransfer result;
    reference::fill(result, format_given, output_unit, 3);
    result.format = format;
    result.format_len = sizeof format - 1;
    _gfortran_st_write(&result);
    _gfortran_transfer_integer_write(&result, &number, sizeof number);
    _gfortran_st_write_done(&result);
    return 0;
}

// reference_table: what a program costs that makes gridfill's calls of the
// runtime and nothing else, as a compiled Fortran program would: the
// settings, a prompt, a read of n, then for each of n rows n non-advancing
// (f5.2) items and an empty list-directed statement that ends the record.
// It neither allocates nor guards the table: each field's value is made as
// it is written. bench/run sets gridfill into a file beside it.
#include "reference.hpp"

namespace {

constexpr char element[] = "(f5.2)";
constexpr char no_advance[] = "no";

void write_field(float value) {
    using namespace gfortran;
    DataTransfer field;
    reference::fill(field, format_given | advance_given, output_unit, 4);
    field.format = element;
    field.format_len = sizeof element - 1;
    field.advance = no_advance;
    field.advance_len = sizeof no_advance - 1;
    _gfortran_st_write(&field);
    _gfortran_transfer_real_write(&field, &value, sizeof value);
    _gfortran_st_write_done(&field);
}

void end_record() {
    gfortran::DataTransfer end;
    reference::fill(end, gfortran::list_directed, gfortran::output_unit, 5);
    gfortran::_gfortran_st_write(&end);
    gfortran::_gfortran_st_write_done(&end);
}

}  // namespace

int main(int argc, char** argv) {
    reference::start(argc, argv);
    reference::prompt("n :");
    const std::int32_t n = reference::read_integer();
    for (std::int32_t i = 1; i <= n; ++i) {
        for (std::int32_t j = 1; j <= n; ++j) write_field(static_cast<float>(i * j));
        end_record();
    }
    return 0;
}

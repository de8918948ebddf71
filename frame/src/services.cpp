#include "frame/services.hpp"

#include "frame/errors.hpp"
#include "frame/view.hpp"
#include "gfortran.hpp"

namespace console {

void random_fill(std::span<float> elements) {
    const ArrayView<float> view{elements};
    gfortran::_gfortran_arandom_r4(gfortran::for_runtime(view.core().descriptor()));
}

void runtime_error(CString message) {
    // The runtime formats its argument, so the message goes in as data.
    gfortran::_gfortran_runtime_error("%s", message.c_str());
}

void os_error(CString message) { gfortran::_gfortran_os_error(message.c_str()); }

}  // namespace console

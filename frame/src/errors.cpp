#include "frame/errors.hpp"

#include "gfortran.hpp"

namespace console {

void runtime_error(CString message) {
    // The runtime formats its argument, so the message goes in as data.
    gfortran::_gfortran_runtime_error("%s", message.c_str());
}

void os_error(CString message) { gfortran::_gfortran_os_error(message.c_str()); }

}  // namespace console

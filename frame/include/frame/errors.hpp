// Fatal reports: the runtime prints the message in its own words and ends the
// process with its own status.
#pragma once

#include "frame/text.hpp"

namespace console {

[[noreturn]] void runtime_error(CString message);
[[noreturn]] void os_error(CString message);

}  // namespace console

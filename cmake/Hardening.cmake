# The defences against memory errors that Debian's hardening=+all gives a
# program, on every target that has them: position-independent code, full
# RELRO with every symbol bound at load (BIND_NOW), a non-executable stack,
# the stack protector, fortified C library calls and stack-clash probes.
# Control-flow protection (-fcf-protection) is x86's alone, so targets.txt
# names it among the options of the x86 Linux targets. Windows programs get
# the stack protector; the linker's defaults give them ASLR (DYNAMIC_BASE,
# and HIGH_ENTROPY_VA on x64) and DEP (NX_COMPAT). .ci/check-hardening
# checks what the linked programs say.
#
# WebAssembly programs get none of these: their code and call stack live
# outside the memory they address, so a stray write cannot reach a return
# address or code, and there is nothing to lay out at random or make
# read-only; the compiler has no stack protector or stack-clash probes for
# them, and their C library (musl) no fortified calls.
add_library(project_hardening INTERFACE)
if(EMSCRIPTEN)
  return()
endif()
target_compile_options(project_hardening INTERFACE -fstack-protector-strong)
# MinGW's guard functions are in libssp, which the driver links only for
# a link command that names the option.
if(WIN32)
  target_link_options(project_hardening INTERFACE -fstack-protector-strong)
endif()
if(NOT WIN32)
  include(CheckPIESupported)
  check_pie_supported(LANGUAGES CXX)
  set_target_properties(project_hardening PROPERTIES INTERFACE_POSITION_INDEPENDENT_CODE ON)
  target_compile_options(project_hardening INTERFACE -fstack-clash-protection)
  target_link_options(project_hardening INTERFACE -Wl,-z,relro -Wl,-z,now -Wl,-z,noexecstack)
  # The checks need optimisation, which the debugger's build does without;
  # the sanitizers check every access themselves.
  if(NOT CONSOLE_SANITIZE)
    target_compile_options(project_hardening INTERFACE
      $<$<NOT:$<CONFIG:Debug>>:-U_FORTIFY_SOURCE -D_FORTIFY_SOURCE=3>)
  endif()
endif()

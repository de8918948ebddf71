# 64-bit x86 Windows console programs, built by the MinGW-w64 x86-64
# toolchain (Debian: g++-mingw-w64-x86-64; the runtime's static library comes
# with gfortran-mingw-w64-x86-64). Everything is linked statically, so that
# each .exe runs on a Windows machine with nothing else installed.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
# Tests run the programs under Wine's 64-bit loader, at full speed wherever
# the machine is x86-64.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)
set(CONSOLE_TARGET windows-x64)
# The layouts are compared with those of the target's Fortran compiler.
set(CONSOLE_FORTRAN x86_64-w64-mingw32-gfortran)

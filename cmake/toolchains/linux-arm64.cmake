# 64-bit ARM Linux programs, built by the aarch64 cross compiler and linked
# with the runtime's arm64 shared object (Debian: g++-aarch64-linux-gnu,
# libgfortran5-arm64-cross; libgfortran-12-dev-arm64-cross for the
# self-contained build). The tests run them under qemu's user-mode emulator,
# with the cross libraries as their root.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_FIND_ROOT_PATH /usr/aarch64-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64 -L /usr/aarch64-linux-gnu)
set(CONSOLE_TARGET linux-arm64)
# The layouts are compared with those of the target's Fortran compiler.
set(CONSOLE_FORTRAN aarch64-linux-gnu-gfortran)

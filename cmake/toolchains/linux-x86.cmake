# 32-bit x86 Linux programs, built by the i686 cross compiler and linked with
# the runtime's 32-bit shared object (Debian: g++-i686-linux-gnu,
# libgfortran5-i386-cross; libgfortran-12-dev-i386-cross for the
# self-contained build). The programs run with the host's i386 libraries
# (libgfortran5:i386), natively or under qemu. Unlike g++ -m32 (multilib),
# the cross compiler can be installed beside the arm64 one.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR i686)
set(CMAKE_CXX_COMPILER i686-linux-gnu-g++)
# Reals are rounded to 32 bits after every operation: SSE arithmetic does
# that, where the x87 default would keep sums in extended precision.
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")
set(CMAKE_FIND_ROOT_PATH /usr/i686-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
set(CONSOLE_TARGET linux-x86)
# The layouts are compared with those of the target's Fortran compiler.
set(CONSOLE_FORTRAN i686-linux-gnu-gfortran)

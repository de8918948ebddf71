# The console layer's runtime, libgfortran of gfortran 12 (interface 5), whose
# layouts the frame was built against.
#
# By default on Linux it is the shared object, linked by its versioned name:
# that file is present wherever the runtime is installed, with or without a
# Fortran compiler; a Debian package's programs link it so too. On Windows,
# and for the archives on Linux (CONSOLE_SELF_CONTAINED), it is the static
# library that comes with the compiler (Debian: libgfortran-12-dev, or the
# one the toolchain file names), found where the compiler keeps its own
# libraries, with the quad-precision library where the target has one; the
# programs then carry the runtime in themselves.
# WebAssembly has no runtime to link: the build makes it from the GCC sources
# (RuntimeFromSource.cmake), and every program carries it. Any other build may
# make it so too (CONSOLE_RUNTIME_FROM_SOURCE), to instrument the runtime's
# own reader with the programs: the fuzzing and coverage builds (tests/afl).
option(CONSOLE_RUNTIME_FROM_SOURCE
  "Build the runtime from the GCC 12 sources and link it into the programs, compiled as they are" OFF)
option(CONSOLE_SELF_CONTAINED
  "Link the runtime libraries into the programs, and name their sources relative to the repository (the archives)" OFF)

add_library(gfortran::runtime INTERFACE IMPORTED)

# g++ links every program with the C++ library and the compiler's support
# library. Linked statically, they bring only what a program calls (nothing,
# built without exceptions), where the shared ones would be loaded at every
# start, for more than the rest of a small run costs. (The sanitizers bring
# their own runtime, which wants the shared ones; WebAssembly has no shared
# libraries.)
set(support_libraries)
if(NOT CONSOLE_SANITIZE AND NOT EMSCRIPTEN)
  set(support_libraries -static-libstdc++ -static-libgcc)
endif()

if(EMSCRIPTEN OR CONSOLE_RUNTIME_FROM_SOURCE)
  include(${CMAKE_CURRENT_LIST_DIR}/RuntimeFromSource.cmake)
  target_link_libraries(gfortran::runtime INTERFACE gfortran_from_source ${support_libraries})
  return()
endif()

if(NOT WIN32)
  find_library(LIBGFORTRAN_5 NAMES libgfortran.so.5 REQUIRED)
  set(system_runtime ${LIBGFORTRAN_5} ${support_libraries})
endif()
if(NOT WIN32 AND NOT CONSOLE_SELF_CONTAINED)
  target_link_libraries(gfortran::runtime INTERFACE ${system_runtime})
  return()
endif()

set(carried_runtime)
separate_arguments(target_flags UNIX_COMMAND "${CMAKE_CXX_FLAGS}")
foreach(library IN ITEMS gfortran quadmath)
  execute_process(
    COMMAND ${CMAKE_CXX_COMPILER} ${target_flags} -print-file-name=lib${library}.a
    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
  if(IS_ABSOLUTE "${path}")
    list(APPEND carried_runtime ${path})
  elseif(library STREQUAL "gfortran")  # arm64 has no quad-precision library: its long double is one
    message(FATAL_ERROR "lib${library}.a not found for ${CMAKE_CXX_COMPILER}: install the runtime's static library")
  endif()
endforeach()
# A static PIE (targets.txt) carries the C library too, and the other
# libraries with it. The option must be the link's last word about PIE:
# after the -pie that position-independent executables get, and with no
# -static-libstdc++, whose -Bdynamic would make the C library shared again.
if(TARGET_ARCHIVE STREQUAL "static-pie")
  list(APPEND carried_runtime -static-pie)
else()
  list(APPEND carried_runtime ${support_libraries})
endif()
if(WIN32)
  target_link_libraries(gfortran::runtime INTERFACE ${carried_runtime})
  return()
endif()

# A Linux build to ship makes the programs twice: the archive's carry the
# runtime, and the Debian package's (CONSOLE_DEBIAN_PROGRAM) link the
# system's, as Debian's own packages link its libraries.
set(debian_program $<BOOL:$<TARGET_PROPERTY:CONSOLE_DEBIAN_PROGRAM>>)
list(TRANSFORM system_runtime PREPEND "$<${debian_program}:")
list(TRANSFORM system_runtime APPEND ">")
list(TRANSFORM carried_runtime PREPEND "$<$<NOT:${debian_program}>:")
list(TRANSFORM carried_runtime APPEND ">")
target_link_libraries(gfortran::runtime INTERFACE ${system_runtime} ${carried_runtime})

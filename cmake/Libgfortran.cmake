# The console layer's runtime, libgfortran of gfortran 12 (interface 5), whose
# layouts the frame was built against.
#
# By default on Linux it is the shared object, linked by its versioned name:
# that file is present wherever the runtime is installed, with or without a
# Fortran compiler. On Windows, and on Linux with CONSOLE_SELF_CONTAINED, it
# is the static library that comes with the compiler (Debian:
# libgfortran-12-dev, or the one the toolchain file names), found
# where the compiler keeps its own libraries, with the quad-precision library
# where the target has one; the programs then carry the runtime in themselves.
# WebAssembly has no runtime to link: the build makes it from the GCC sources
# (RuntimeFromSource.cmake), and every program carries it. Any other build may
# make it so too (CONSOLE_RUNTIME_FROM_SOURCE), to instrument the runtime's
# own reader with the programs: the fuzzing and coverage builds (tests/afl).
option(CONSOLE_RUNTIME_FROM_SOURCE
  "Build the runtime from the GCC 12 sources and link it into the programs, compiled as they are" OFF)
option(CONSOLE_SELF_CONTAINED
  "Link the runtime libraries into the programs, and name their sources relative to the repository (the archives)" OFF)

add_library(gfortran::runtime INTERFACE IMPORTED)
if(EMSCRIPTEN OR CONSOLE_RUNTIME_FROM_SOURCE)
  include(${CMAKE_CURRENT_LIST_DIR}/RuntimeFromSource.cmake)
  target_link_libraries(gfortran::runtime INTERFACE gfortran_from_source)
elseif(WIN32 OR CONSOLE_SELF_CONTAINED)
  separate_arguments(target_flags UNIX_COMMAND "${CMAKE_CXX_FLAGS}")
  foreach(library IN ITEMS gfortran quadmath)
    execute_process(
      COMMAND ${CMAKE_CXX_COMPILER} ${target_flags} -print-file-name=lib${library}.a
      OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE
      COMMAND_ERROR_IS_FATAL ANY)
    if(IS_ABSOLUTE "${path}")
      target_link_libraries(gfortran::runtime INTERFACE ${path})
    elseif(library STREQUAL "gfortran")  # arm64 has no quad-precision library: its long double is one
      message(FATAL_ERROR "lib${library}.a not found for ${CMAKE_CXX_COMPILER}: install the runtime's static library")
    endif()
  endforeach()
else()
  find_library(LIBGFORTRAN_5 NAMES libgfortran.so.5 REQUIRED)
  target_link_libraries(gfortran::runtime INTERFACE ${LIBGFORTRAN_5})
endif()

# The C++ library and the compiler's support library go into the programs on
# every target: they use a handful of their symbols, and loading the shared
# libraries costs more than the rest of a small run. (The sanitizers bring
# their own runtime, which wants the shared ones; WebAssembly has no shared
# libraries.)
if(NOT CONSOLE_SANITIZE AND NOT EMSCRIPTEN)
  target_link_options(gfortran::runtime INTERFACE -static-libstdc++ -static-libgcc)
endif()

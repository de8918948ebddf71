# The runtime, libgfortran of GCC 12.2 (interface 5, the release of the
# other targets' libgfortran5), built from the GCC sources that Debian's
# gcc-12-source ships: for a target that has no Fortran compiler and so no
# libgfortran of its own (WebAssembly), or to compile the runtime as the
# programs are, with a fuzzer's instrumentation, the sanitizers or coverage
# (CONSOLE_RUNTIME_FROM_SOURCE). Only what the programs use is built:
# the statements and their editing, the runtime's start and reports,
# concatenation, random numbers. The sources are read from the tarball into
# the build tree when the build is configured; exercises.runtime_configure (tools/)
# makes the headers that libgfortran's configure would make.
set(GCC_SOURCE_TARBALL /usr/src/gcc-12/gcc-12.2.0-dfsg.tar.xz CACHE FILEPATH "The GCC 12 sources that the runtime is built from")
if(NOT EXISTS ${GCC_SOURCE_TARBALL})
  message(FATAL_ERROR "No ${GCC_SOURCE_TARBALL}: install Debian's gcc-12-source package to build the runtime for ${TARGET_NAME}")
endif()
enable_language(C)

set(gcc_source ${PROJECT_BINARY_DIR}/gcc-12.2.0)
set(runtime_source ${gcc_source}/libgfortran)
set(runtime_generated ${PROJECT_BINARY_DIR}/runtime-configuration)
if(NOT EXISTS ${runtime_source}/config.h.in)
  message(STATUS "Unpacking libgfortran's sources from ${GCC_SOURCE_TARBALL}")
  execute_process(
    COMMAND tar -xJf ${GCC_SOURCE_TARBALL} --wildcards
            gcc-12.2.0/libgfortran/* gcc-12.2.0/libgcc/gthr* gcc-12.2.0/include/* gcc-12.2.0/gcc/fortran/libgfortran.h
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    COMMAND_ERROR_IS_FATAL ANY)
endif()
# The Fortran compiler only tells the limits of IEEE reals (exercises.runtime_configure).
find_program(HOST_GFORTRAN gfortran REQUIRED)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PYTHON_TOOLS_FOLDER}/exercises/runtime_configure.py)
execute_process(
  COMMAND ${PYTHON_TOOL} exercises.runtime_configure --cc ${CMAKE_C_COMPILER} --source ${runtime_source} --out ${runtime_generated}
          --fortran ${HOST_GFORTRAN}
  COMMAND_ERROR_IS_FATAL ANY)

set(runtime_sources "")
foreach(unit IN ITEMS size_from_kind close file_pos format inquire intrinsics list_read lock open read transfer
                      unit unix write fbuf async)
  list(APPEND runtime_sources ${runtime_source}/io/${unit}.c)
endforeach()
# The runtime's start, settings, errors and memory; its backtrace needs
# libbacktrace, which has no WebAssembly port, and minimal.c is the stand-in
# of a runtime without a C library.
foreach(unit IN ITEMS ISO_Fortran_binding bounds compile_options convert_char environ error fpu in_pack_generic
                      in_unpack_generic main memory pause select stop string)
  list(APPEND runtime_sources ${runtime_source}/runtime/${unit}.c)
endforeach()
foreach(unit IN ITEMS random string_intrinsics args abort exit)
  list(APPEND runtime_sources ${runtime_source}/intrinsics/${unit}.c)
endforeach()

add_library(gfortran_from_source STATIC ${runtime_sources} ${PROJECT_SOURCE_DIR}/cmake/runtime/no_backtrace.c)
target_include_directories(gfortran_from_source PRIVATE
  ${runtime_generated} ${runtime_source} ${runtime_source}/io ${gcc_source}/gcc ${gcc_source}/include ${gcc_source}/libgcc)
# As libgfortran's own build compiles it; its warnings are its own.
target_compile_definitions(gfortran_from_source PRIVATE HAVE_CONFIG_H _GNU_SOURCE)
target_compile_options(gfortran_from_source PRIVATE -std=gnu11 -O2 -w)
# A sanitized build checks the runtime's reading and editing too, but for
# one rule: every data transfer statement starts by editing its format's
# leading items on a null pointer plus zero (transfer.c's data_transfer_init),
# which C leaves undefined and every compiler makes a no-op.
target_link_libraries(gfortran_from_source PRIVATE project_sanitizers)
# (A source's options come after those its target takes from project_sanitizers.)
if(CONSOLE_SANITIZE)
  set_source_files_properties(${runtime_sources} PROPERTIES COMPILE_OPTIONS -fno-sanitize=pointer-overflow)
endif()
set_target_properties(gfortran_from_source PROPERTIES COMPILE_WARNING_AS_ERROR OFF)
# Linked into position-independent programs wherever they are (Hardening.cmake).
if(NOT EMSCRIPTEN)
  set_target_properties(gfortran_from_source PROPERTIES POSITION_INDEPENDENT_CODE ON)
endif()

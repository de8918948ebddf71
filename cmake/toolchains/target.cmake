# The toolchain of one target of targets.txt, named by CONSOLE_TARGET: a
# cache variable, or the environment's (as the target presets pass it). It
# picks the target's row and hands it to the toolchain file of its system.
if(NOT CONSOLE_TARGET)
  set(CONSOLE_TARGET $ENV{CONSOLE_TARGET})
endif()
include(${CMAKE_CURRENT_LIST_DIR}/../Targets.cmake)
read_target(TARGET "${CONSOLE_TARGET}")
if(NOT TARGET_NAME)
  message(FATAL_ERROR "\"${CONSOLE_TARGET}\" is no target of targets.txt: set CONSOLE_TARGET to one of its names")
endif()
# The checks that CMake compiles on its own read this file anew.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CONSOLE_TARGET)
include(${CMAKE_CURRENT_LIST_DIR}/${TARGET_SYSTEM}.cmake)

# The toolchain of one target of targets.txt, named by CONSOLE_TARGET: a
# cache variable, or the environment's (as the target presets pass it). It
# takes the target's row and sets up its compiler, <triplet>-g++, then hands
# over to the toolchain file of its system.
if(NOT CONSOLE_TARGET)
  set(CONSOLE_TARGET $ENV{CONSOLE_TARGET})
endif()
include(${CMAKE_CURRENT_LIST_DIR}/../AskSuite.cmake)
ask_suite(target name "${CONSOLE_TARGET}")
if(NOT TARGET_NAME)
  message(FATAL_ERROR "\"${CONSOLE_TARGET}\" is no target of targets.txt: set CONSOLE_TARGET to one of its names")
endif()
# The checks that CMake compiles on its own read this file anew.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES CONSOLE_TARGET)

set(CMAKE_SYSTEM_PROCESSOR ${TARGET_CPU})
set(CMAKE_CXX_COMPILER ${TARGET_TRIPLET}-g++)
# Libraries and headers come from the target's root, programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${TARGET_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
# Where the target's programs need an emulator or Wine, the tests run them
# under it.
if(TARGET_LAUNCHER)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TARGET_LAUNCHER})
endif()
include(${CMAKE_CURRENT_LIST_DIR}/${TARGET_SYSTEM}.cmake)

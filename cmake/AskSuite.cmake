# ask_suite(<argument>...): what cmake/suite.py, the one reader of
# programs.txt and targets.txt, says. It prints CMake code that sets the
# variables, which runs here in the caller's scope. Works in a toolchain
# file too, before any project() has looked for Python.
set(SUITE_READER ${CMAKE_CURRENT_LIST_DIR}/suite.py)
macro(ask_suite)
  execute_process(COMMAND python3 ${SUITE_READER} cmake ${ARGN} OUTPUT_VARIABLE suite_code COMMAND_ERROR_IS_FATAL ANY)
  cmake_language(EVAL CODE "${suite_code}")
endmacro()

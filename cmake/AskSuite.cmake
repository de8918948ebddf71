# The project's Python tools are one package, tools/exercises: every CMake
# file runs a module of it as ${PYTHON_TOOL} exercises.<module> [argument...].
# The terminal cases render the screen with python3-pyte, a package of the
# system's own interpreter, which a Python earlier on the PATH would not see.
if(EXISTS /usr/bin/python3 AND NOT Python3_EXECUTABLE)
  set(Python3_EXECUTABLE /usr/bin/python3)
endif()
find_package(Python3 REQUIRED COMPONENTS Interpreter)
# node, and emscripten's compilers that run on it, find Debian's own
# JavaScript modules (acorn...) only there, whichever node is on the PATH.
set(DEBIAN_NODE_MODULES NODE_PATH=/usr/share/nodejs)
get_filename_component(PYTHON_TOOLS_FOLDER ${CMAKE_CURRENT_LIST_DIR}/../tools ABSOLUTE)
set(PYTHON_TOOL ${CMAKE_COMMAND} -E env PYTHONPATH=${PYTHON_TOOLS_FOLDER} ${DEBIAN_NODE_MODULES}
                ${Python3_EXECUTABLE} -m)

# ask_suite(<argument>...): what exercises.ask, the command line of the one
# reader of programs.txt and targets.txt, says. It prints CMake code that
# sets the variables, which runs here in the caller's scope. Works in a
# toolchain file too, before any language is enabled.
macro(ask_suite)
  execute_process(COMMAND ${PYTHON_TOOL} exercises.ask cmake ${ARGN} OUTPUT_VARIABLE suite_code COMMAND_ERROR_IS_FATAL ANY)
  cmake_language(EVAL CODE "${suite_code}")
endmacro()

# The demo target runs every program once with its small run's input and
# shows what it printed.
add_custom_target(demo
  COMMAND ${PYTHON_TOOL} exercises.demo ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}
  DEPENDS ${SUITE_PROGRAMS}
  USES_TERMINAL)

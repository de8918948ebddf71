# The demo target runs every program once with its small run's input and
# shows what it printed.
add_custom_target(demo
  COMMAND ${CMAKE_COMMAND} -DBIN=${CMAKE_RUNTIME_OUTPUT_DIRECTORY} -DWORK=${CMAKE_CURRENT_BINARY_DIR}/demo
          -P ${CMAKE_CURRENT_LIST_DIR}/RunDemo.cmake
  DEPENDS ${SUITE_PROGRAMS}
  USES_TERMINAL)

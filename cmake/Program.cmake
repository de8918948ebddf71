# The programs of the suite, from programs.txt: SUITE_PROGRAMS holds their
# names, and SUITE_INPUT_<name> the input of a small run ("-" for none).
file(STRINGS ${PROJECT_SOURCE_DIR}/programs.txt lines REGEX "^[a-z]")
set(SUITE_PROGRAMS "")
foreach(line IN LISTS lines)
  string(REGEX MATCH "^([a-z]+) +([a-z]+) +(.+)$" matched "${line}")
  if(NOT matched)
    message(FATAL_ERROR "programs.txt: cannot read \"${line}\"")
  endif()
  set(name ${CMAKE_MATCH_1})
  list(APPEND SUITE_PROGRAMS ${name})
  set(SUITE_INPUT_${name} "${CMAKE_MATCH_3}")
  # One program: a body on the frame.
  add_executable(${name} ${CMAKE_MATCH_2}/${name}.cpp)
  target_link_libraries(${name} PRIVATE frame::frame project_warnings)
  install(TARGETS ${name} RUNTIME DESTINATION bin)
endforeach()

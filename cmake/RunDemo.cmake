# cmake -DBIN=<programs> -DWORK=<scratch folder> -P RunDemo.cmake
# Shows a transcript of each program of the suite run with the input of its
# small run.
include(${CMAKE_CURRENT_LIST_DIR}/Programs.cmake)
read_programs()
file(MAKE_DIRECTORY ${WORK})
foreach(program IN LISTS SUITE_PROGRAMS)
  set(typed "${SUITE_${program}_INPUT}")
  if(typed STREQUAL "-")
    set(command "${program}")
    set(typed "")
  else()
    set(command "printf '${typed}' | ${program}")
    string(REPLACE "\\n" "\n" typed "${typed}")
  endif()
  file(WRITE ${WORK}/${program}.in "${typed}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E echo "\n\$ ${command}")
  execute_process(COMMAND ${BIN}/${program} INPUT_FILE ${WORK}/${program}.in)
endforeach()

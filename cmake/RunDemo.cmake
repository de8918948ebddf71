# cmake -DBIN=<programs> -DWORK=<scratch folder> -P RunDemo.cmake
# Shows a transcript of each program of the suite (programs.txt) run with the
# input of its small run.

file(MAKE_DIRECTORY ${WORK})
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/../programs.txt lines REGEX "^[a-z]")
foreach(line IN LISTS lines)
  string(REGEX MATCH "^([a-z]+) +[a-z]+ +(.+)$" matched "${line}")
  set(program ${CMAKE_MATCH_1})
  set(typed "${CMAKE_MATCH_2}")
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

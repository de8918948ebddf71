# read_target(<column> <value>): the target of targets.txt whose <column>
# (TARGET or TRIPLET) holds <value>. Sets TARGET_NAME, TARGET_SYSTEM,
# TARGET_TRIPLET, TARGET_RUNNER, TARGET_BACKTRACE and TARGET_OPTIONS (a list,
# "-" for none) in the caller's scope; TARGET_NAME stays unset where no
# target matches.
function(read_target column value)
  set(path ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../targets.txt)
  file(STRINGS ${path} lines REGEX "^[^#]")
  foreach(line IN LISTS lines)
    string(REGEX MATCH
           "^([-a-z0-9]+) +(linux|windows) +([-a-z0-9_]+) +([-a-z0-9_]+) +(full|short) +([^ ]+) +([^ ]+)$"
           matched "${line}")
    if(NOT matched)
      message(FATAL_ERROR "${path}: \"${line}\" is not: target system triplet runner backtrace options packages")
    endif()
    if((column STREQUAL "TARGET" AND CMAKE_MATCH_1 STREQUAL value) OR
       (column STREQUAL "TRIPLET" AND CMAKE_MATCH_3 STREQUAL value))
      set(TARGET_NAME ${CMAKE_MATCH_1} PARENT_SCOPE)
      set(TARGET_SYSTEM ${CMAKE_MATCH_2} PARENT_SCOPE)
      set(TARGET_TRIPLET ${CMAKE_MATCH_3} PARENT_SCOPE)
      set(TARGET_RUNNER ${CMAKE_MATCH_4} PARENT_SCOPE)
      set(TARGET_BACKTRACE ${CMAKE_MATCH_5} PARENT_SCOPE)
      string(REPLACE "," ";" options "${CMAKE_MATCH_6}")
      set(TARGET_OPTIONS "${options}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()

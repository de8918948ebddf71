# The manual pages: one per program and the suite's, made from man/*.in with
# the facts that programs.txt and the case files hold (exercises.manpage). The
# Debian packages install them; the Windows archives' note carries them as
# text; the tests run every example they show.
set(MANUAL_PAGES "")
set(program_page_sources "")
foreach(page IN LISTS SUITE_PROGRAMS ITEMS console-exercises)
  if(page STREQUAL "console-exercises")
    set(name ${page}.7)
    # The suite's page takes each program's description from that program's page.
    set(facts ${program_page_sources})
  else()
    set(name ${page}.1)
    set(facts ${PROJECT_SOURCE_DIR}/tests/${page}.test)
    list(APPEND program_page_sources ${PROJECT_SOURCE_DIR}/man/${name}.in)
  endif()
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/man/${name}
    COMMAND ${PYTHON_TOOL} exercises.manpage page ${PROJECT_SOURCE_DIR}/man/${name}.in
            ${PROJECT_BINARY_DIR}/man/${name} --version ${PROJECT_VERSION}
    DEPENDS ${PROJECT_SOURCE_DIR}/man/${name}.in ${facts} ${PROJECT_SOURCE_DIR}/programs.txt
            ${PYTHON_TOOLS_FOLDER}/exercises/manpage.py ${PYTHON_TOOLS_FOLDER}/exercises/suite.py
            ${PYTHON_TOOLS_FOLDER}/exercises/transcript.py ${PYTHON_TOOLS_FOLDER}/exercises/printf.py
    COMMENT "Manual page ${name}")
  list(APPEND MANUAL_PAGES ${PROJECT_BINARY_DIR}/man/${name})
endforeach()
file(MAKE_DIRECTORY ${PROJECT_BINARY_DIR}/man)
add_custom_target(manual ALL DEPENDS ${MANUAL_PAGES})

# The manual pages: one per program and the suite's, made from man/*.in with
# the facts that programs.txt and the case files hold (exercises.manpage). The
# Debian packages install them; the Windows archives' note carries them as
# text; the tests read every example back to its case.
set(MANUAL_PAGES "")
foreach(page IN LISTS SUITE_PROGRAMS ITEMS console-exercises)
  if(page STREQUAL "console-exercises")
    # The suite's page takes what each program shows from programs.txt.
    set(name ${page}.7)
    set(facts "")
  else()
    set(name ${page}.1)
    set(facts ${PROJECT_SOURCE_DIR}/tests/${page}.test)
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

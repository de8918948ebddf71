# The Debian package of a Linux target: its architecture is the target's
# name, and it depends on the C library at the version its programs need.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${CONSOLE_TARGET})
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Below the summary line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Each program prompts in French, reads what it needs from standard input and\nprints its results as lines of text: sums with counted loops, pointers that\nalias storage, run-time tables, a dot product, random numbers and\nfixed-length strings.")

# One manual page, the note itself, shared by every program through links.
set(debian ${PROJECT_BINARY_DIR}/debian)
set(RUN_EXAMPLE runsum)
set(NEEDS "the C library, on which the package depends: each program carries its runtime.")
configure_file(${CMAKE_CURRENT_LIST_DIR}/ARCHIVE-NOTE.txt.in ${debian}/README.txt @ONLY)
file(READ ${debian}/README.txt MANUAL_TEXT)
list(JOIN SUITE_PROGRAMS ", " MANUAL_NAMES)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/manual.1.in ${debian}/console-exercises.1 @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in ${debian}/changelog @ONLY)
set(compressed ${debian}/console-exercises.1.gz ${debian}/changelog.gz)
add_custom_command(OUTPUT ${compressed}
  COMMAND gzip -9nkf ${debian}/console-exercises.1 ${debian}/changelog
  DEPENDS ${debian}/console-exercises.1 ${debian}/changelog)
add_custom_target(debian_documents ALL DEPENDS ${compressed})
foreach(program IN LISTS SUITE_PROGRAMS)
  file(CREATE_LINK console-exercises.1.gz ${debian}/${program}.1.gz SYMBOLIC)
  install(FILES ${debian}/${program}.1.gz DESTINATION share/man/man1 COMPONENT debian)
endforeach()
install(FILES ${debian}/console-exercises.1.gz DESTINATION share/man/man1 COMPONENT debian)
install(FILES ${debian}/README.txt ${debian}/changelog.gz ${CMAKE_CURRENT_LIST_DIR}/debian/copyright
        DESTINATION share/doc/console-exercises COMPONENT debian)

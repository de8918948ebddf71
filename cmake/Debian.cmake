# The Debian package of a Linux target: its architecture is the target's
# name, and it depends on the libraries its programs load
# (CPackPerGenerator.cmake.in).
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE ${CONSOLE_TARGET})
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Where dpkg-shlibdeps finds the libraries the programs load: a cross
# build's are in the target's sysroot, some in its lib64 (mips64el's dynamic
# linker, which a program there loads for the stack protector's guard).
get_filename_component(library_folders ${LIBGFORTRAN_5} DIRECTORY)
if(CMAKE_CROSSCOMPILING)
  file(GLOB library_folders LIST_DIRECTORIES true /usr/${TARGET_TRIPLET}/lib*)
endif()
list(TRANSFORM library_folders PREPEND -l OUTPUT_VARIABLE SHLIBDEPS_FOLDERS)
# Below the summary line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "Each program prompts in French, reads what it needs from standard input and\nprints its results as lines of text: sums with counted loops, pointers that\nalias storage, run-time tables, a dot product, random numbers and\nfixed-length strings.")

# The manual pages (Manual.cmake), and the note with the package's documents.
set(debian ${PROJECT_BINARY_DIR}/debian)
set(RUN_EXAMPLE runsum)
set(NEEDS "the GNU Fortran runtime (libgfortran5) and the C library, on which the package depends.")
configure_file(${CMAKE_CURRENT_LIST_DIR}/ARCHIVE-NOTE.txt.in ${debian}/README.txt @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in ${debian}/changelog @ONLY)
set(compressed ${debian}/changelog.gz)
add_custom_command(OUTPUT ${debian}/changelog.gz
  COMMAND gzip -9nkf ${debian}/changelog
  DEPENDS ${debian}/changelog)
file(MAKE_DIRECTORY ${debian}/man)
foreach(page IN LISTS MANUAL_PAGES)
  get_filename_component(name ${page} NAME)
  string(REGEX REPLACE ".*\\." "" section ${name})
  add_custom_command(OUTPUT ${debian}/man/${name}.gz
    COMMAND gzip -9nc ${page} > ${debian}/man/${name}.gz
    DEPENDS ${page})
  list(APPEND compressed ${debian}/man/${name}.gz)
  install(FILES ${debian}/man/${name}.gz DESTINATION share/man/man${section} COMPONENT debian)
endforeach()
add_custom_target(debian_documents ALL DEPENDS ${compressed})
# The pages are made once, by their own target, before they are compressed.
add_dependencies(debian_documents manual)
install(FILES ${debian}/README.txt ${debian}/changelog.gz ${CMAKE_CURRENT_LIST_DIR}/debian/copyright
        DESTINATION share/doc/console-exercises COMPONENT debian)

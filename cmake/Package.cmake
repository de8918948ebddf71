# What a user installs. Every target gets an archive to unpack and run: ZIP
# for Windows, tar.gz for Linux and WebAssembly, each with the programs in
# bin/ and a note beside them. Every Linux target also gets a Debian package,
# named with its architecture: the programs in /usr/bin, their manual pages,
# and the note with the package's own documents. Built self-contained
# (CONSOLE_SELF_CONTAINED), the archive's programs need nothing but the C
# library, or nothing at all where they are static PIEs (targets.txt); the
# Debian package's load the system's runtime, on which it depends.
set(CPACK_PACKAGE_NAME console-exercises)
set(CPACK_PACKAGE_VENDOR console-exercises)
set(CPACK_PACKAGE_CONTACT "Console exercises maintainers <maintainers@console-exercises.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "console programs, each a worked exercise on one technique")
set(CPACK_PACKAGE_DIRECTORY ${PROJECT_BINARY_DIR}/package)
set(CPACK_RESOURCE_FILE_README ${PROJECT_SOURCE_DIR}/README.md)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackPerGenerator.cmake)
if(WIN32)
  set(CPACK_SYSTEM_NAME ${CONSOLE_TARGET})
  set(CPACK_GENERATOR ZIP)
  set(RUN_EXAMPLE "bin\\runsum.exe")
  set(DOUBLE_CLICK "Or double-click it: its window then stays open until you press Enter.\n\n")
  set(NEEDS "nothing beyond Windows itself (or Wine): each program carries its runtime.")
elseif(EMSCRIPTEN)
  # Each program is its .js, which node runs, and the .wasm beside it.
  set(CPACK_SYSTEM_NAME ${CONSOLE_TARGET})
  set(CPACK_GENERATOR TGZ)
  set(RUN_EXAMPLE "node bin/runsum.js")
  set(NEEDS "node (Node.js) alone: each program carries its runtime.")
else()
  set(CPACK_SYSTEM_NAME linux-${CONSOLE_TARGET})
  set(CPACK_GENERATOR TGZ DEB)
  set(RUN_EXAMPLE "bin/runsum")
  if(CONSOLE_SELF_CONTAINED AND TARGET_ARCHIVE STREQUAL "static-pie")
    set(NEEDS "nothing but Linux itself: each program carries its runtime and the C library, and starts on any Linux system of its processor.")
  elseif(CONSOLE_SELF_CONTAINED)
    set(NEEDS "the system's C library (glibc) alone: each program carries its runtime.")
  else()
    set(NEEDS "the GNU Fortran runtime, libgfortran.so.5 (Debian: libgfortran5).")
  endif()
endif()
if(WIN32)
  # No man on Windows: the note carries the manual pages, as man shows them,
  # with the CR LF line ends that Notepad wants.
  configure_file(${CMAKE_CURRENT_LIST_DIR}/ARCHIVE-NOTE.txt.in ${PROJECT_BINARY_DIR}/note.txt @ONLY)
  add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/README.txt
    COMMAND ${PYTHON_TOOL} exercises.manpage text ${PROJECT_BINARY_DIR}/README.txt
            ${PROJECT_BINARY_DIR}/note.txt ${MANUAL_PAGES}
    DEPENDS ${PROJECT_BINARY_DIR}/note.txt ${MANUAL_PAGES} ${PYTHON_TOOLS_FOLDER}/exercises/manpage.py)
  add_custom_target(archive_note ALL DEPENDS ${PROJECT_BINARY_DIR}/README.txt)
  add_dependencies(archive_note manual)
else()
  configure_file(${CMAKE_CURRENT_LIST_DIR}/ARCHIVE-NOTE.txt.in ${PROJECT_BINARY_DIR}/README.txt
                 @ONLY NEWLINE_STYLE UNIX)
endif()
install(FILES ${PROJECT_BINARY_DIR}/README.txt DESTINATION . COMPONENT note)

if(NOT WIN32 AND NOT EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/Debian.cmake)
endif()
# The time that every member of a package carries, unless SOURCE_DATE_EPOCH
# says otherwise: the commit's, or, outside a clone, the newest list's.
execute_process(COMMAND git -C ${PROJECT_SOURCE_DIR} log -1 --format=%ct
                OUTPUT_VARIABLE COMMIT_TIME OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE no_commit)
if(no_commit OR NOT COMMIT_TIME)
  file(TIMESTAMP ${PROJECT_SOURCE_DIR}/programs.txt COMMIT_TIME %s UTC)
endif()
# WebAssembly programs to ship come in a web page too, whose archive the
# build makes, dated as the packages are.
if(EMSCRIPTEN AND CONSOLE_SELF_CONTAINED)
  # Its build in a folder of its own: build/web is the page that it makes.
  add_subdirectory(web web-module)
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/CPackPerGenerator.cmake.in ${CPACK_PROJECT_CONFIG_FILE} @ONLY)
include(CPack)

# One program of the suite for each line of programs.txt: a body on the
# frame. SUITE_PROGRAM_FILES holds where the build puts them (on Linux). A
# Linux build to ship links each a second time for the Debian package, with
# the system's runtime (Libgfortran.cmake), into deb/: SUITE_DEBIAN_FILES
# holds those.
ask_suite(programs)
set(debian_programs OFF)
if(CONSOLE_SELF_CONTAINED AND NOT WIN32 AND NOT EMSCRIPTEN)
  set(debian_programs ON)
endif()

# <target> <name> <component>: the program called name, built from its body
# by target and installed with component
function(add_program target name component)
  add_executable(${target} ${SUITE_${name}_FOLDER}/${name}.cpp)
  set_target_properties(${target} PROPERTIES OUTPUT_NAME ${name})
  target_link_libraries(${target} PRIVATE frame::frame project_warnings)
  if(SUITE_${name}_OPTIONS)
    # A debug build stays as the debugger wants it.
    target_compile_options(${target} PRIVATE "$<$<NOT:$<CONFIG:Debug>>:${SUITE_${name}_OPTIONS}>")
  endif()
  if(CONSOLE_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # g++ keeps every pass's temporary of a wrapping integer in memory, to
    # poison it at the end of its statement: at 2^31 passes the sanitized
    # runsum ran 3 times slower, and the fuzz run out of time. A body's
    # temporaries end with their statement; clang's build, whose check costs
    # nothing there, keeps it in the bodies too.
    target_compile_options(${target} PRIVATE -fno-sanitize-address-use-after-scope)
  endif()
  install(TARGETS ${target} RUNTIME DESTINATION bin COMPONENT ${component})
endfunction()

foreach(name IN LISTS SUITE_PROGRAMS)
  add_program(${name} ${name} programs)
  if(EMSCRIPTEN)  # the program's code, which its .js loads
    install(FILES $<TARGET_FILE_DIR:${name}>/${name}.wasm DESTINATION bin COMPONENT programs)
  endif()
  if(debian_programs)
    add_program(${name}_debian ${name} debian)
    set_target_properties(${name}_debian PROPERTIES
      CONSOLE_DEBIAN_PROGRAM ON RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/deb)
  endif()
endforeach()
list(TRANSFORM SUITE_PROGRAMS PREPEND ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/ OUTPUT_VARIABLE SUITE_PROGRAM_FILES)
list(TRANSFORM SUITE_PROGRAMS PREPEND ${PROJECT_BINARY_DIR}/deb/ OUTPUT_VARIABLE SUITE_DEBIAN_FILES)

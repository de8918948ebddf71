# One program of the suite for each line of programs.txt: a body on the
# frame. SUITE_PROGRAM_FILES holds where the build puts them (on Linux).
ask_suite(programs)
foreach(name IN LISTS SUITE_PROGRAMS)
  add_executable(${name} ${SUITE_${name}_FOLDER}/${name}.cpp)
  target_link_libraries(${name} PRIVATE frame::frame project_warnings)
  if(SUITE_${name}_OPTIONS)
    # A debug build stays as the debugger wants it.
    target_compile_options(${name} PRIVATE "$<$<NOT:$<CONFIG:Debug>>:${SUITE_${name}_OPTIONS}>")
  endif()
  if(CONSOLE_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # g++ keeps every pass's temporary of a wrapping integer in memory, to
    # poison it at the end of its statement: at 2^31 passes the sanitized
    # runsum ran 3 times slower, and the fuzz run out of time. A body's
    # temporaries end with their statement; clang's build, whose check costs
    # nothing there, keeps it in the bodies too.
    target_compile_options(${name} PRIVATE -fno-sanitize-address-use-after-scope)
  endif()
  install(TARGETS ${name} RUNTIME DESTINATION bin COMPONENT programs)
  if(EMSCRIPTEN)  # the program's code, which its .js loads
    install(FILES $<TARGET_FILE_DIR:${name}>/${name}.wasm DESTINATION bin COMPONENT programs)
  endif()
endforeach()
list(TRANSFORM SUITE_PROGRAMS PREPEND ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/ OUTPUT_VARIABLE SUITE_PROGRAM_FILES)

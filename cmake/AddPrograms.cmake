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
  install(TARGETS ${name} RUNTIME DESTINATION bin COMPONENT programs)
  if(EMSCRIPTEN)  # the program's code, which its .js loads
    install(FILES $<TARGET_FILE_DIR:${name}>/${name}.wasm DESTINATION bin COMPONENT programs)
  endif()
endforeach()
list(TRANSFORM SUITE_PROGRAMS PREPEND ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/ OUTPUT_VARIABLE SUITE_PROGRAM_FILES)

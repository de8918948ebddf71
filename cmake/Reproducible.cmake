# Programs to ship carry nothing of the machine or the moment that built
# them: their backtraces and debug information name frame/src/... rather than
# the build machine's folders, and a Windows program's header carries no
# link time. (The packages' members are dated in CPackPerGenerator.cmake.in.)
if(CONSOLE_SELF_CONTAINED)
  add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/= -ffile-prefix-map=${PROJECT_BINARY_DIR}/=)
endif()
if(WIN32)
  add_link_options(-Wl,--no-insert-timestamp)
endif()

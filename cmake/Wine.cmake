# use_wine_prefix(<prefix> <test>...): the tests run their Windows programs
# under Wine (the emulator, with Wine's settings, that targets.txt gives), in
# a prefix that the test run creates itself, with one server started for the
# whole run and stopped after it.
function(use_wine_prefix prefix)
  # targets.txt's reader names the server beside Wine's launcher.
  set(wineserver ${TARGET_SERVER})
  if(NOT EXISTS "${wineserver}")
    message(FATAL_ERROR "No Wine server at \"${wineserver}\": install the packages that targets.txt names for ${TARGET_NAME}")
  endif()
  list(JOIN CMAKE_CROSSCOMPILING_EMULATOR " " launcher)
  set(environment WINEPREFIX=${prefix})
  # The server needs the prefix folder to start in. It and the services that
  # wineboot starts outlive the test, so they must not hold its output open:
  # CTest would wait for them. A server left over from a run that was cut
  # short would keep a new one from starting.
  set(log ${prefix}.log)
  add_test(NAME wine.start
    COMMAND sh -c "{ mkdir -p '${prefix}' && { '${wineserver}' --kill || true; } && '${wineserver}' --persistent &&
                     ${launcher} wineboot --init; } \
                   </dev/null >'${log}' 2>&1 || { cat '${log}'; exit 1; }")
  add_test(NAME wine.stop COMMAND ${wineserver} --kill)
  set_tests_properties(wine.start PROPERTIES FIXTURES_SETUP wine ENVIRONMENT "${environment}" TIMEOUT 900)
  set_tests_properties(wine.stop PROPERTIES FIXTURES_CLEANUP wine ENVIRONMENT "${environment}")
  set_tests_properties(${ARGN} PROPERTIES FIXTURES_REQUIRED wine ENVIRONMENT "${environment}")
endfunction()

# Run by CPack after each package it builds (CPACK_POST_BUILD_SCRIPTS), on
# the package where CPack made it, before it copies it beside the others.
#
# What CPack took from the builder's machine (owners, modes from the umask)
# is made the same for every builder (exercises.normalize_package). Then SHA256SUMS
# beside the packages gets their lines, in the form that sha256sum -c reads
# and in a fixed order: each generator's run adds its own to those before it.
set(sums_file ${CPACK_PACKAGE_DIRECTORY}/SHA256SUMS)
set(sums "")
if(EXISTS ${sums_file})
  file(STRINGS ${sums_file} sums)
endif()
# The packages that the build made itself (the web page's archive) are
# listed too, as the build made them.
foreach(package IN LISTS CPACK_PACKAGE_FILES CPACK_CONSOLE_BUILT_PACKAGES)
  if(NOT package IN_LIST CPACK_CONSOLE_BUILT_PACKAGES)
    execute_process(COMMAND ${CPACK_CONSOLE_PYTHON_TOOL} exercises.normalize_package ${package} COMMAND_ERROR_IS_FATAL ANY)
  endif()
  get_filename_component(name ${package} NAME)
  file(SHA256 ${package} sum)
  list(FILTER sums EXCLUDE REGEX "  ${name}$")
  list(APPEND sums "${sum}  ${name}")
endforeach()
list(SORT sums COMPARE STRING)
list(JOIN sums "\n" text)
file(WRITE ${sums_file} "${text}\n")

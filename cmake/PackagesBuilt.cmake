# Run by CPack after each package it builds (CPACK_POST_BUILD_SCRIPTS).
#
# What CPack took from the builder's machine (owners, modes from the umask)
# is made the same for every builder (normalize_package.py). Then SHA256SUMS
# lists every package of the folder so far, in the form that sha256sum -c
# reads.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  execute_process(COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/normalize_package.py ${package} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
file(GLOB packages RELATIVE ${CPACK_PACKAGE_DIRECTORY}
     ${CPACK_PACKAGE_DIRECTORY}/*.tar.gz ${CPACK_PACKAGE_DIRECTORY}/*.zip ${CPACK_PACKAGE_DIRECTORY}/*.deb)
list(SORT packages)
set(sums "")
foreach(package IN LISTS packages)
  file(SHA256 ${CPACK_PACKAGE_DIRECTORY}/${package} sum)
  string(APPEND sums "${sum}  ${package}\n")
endforeach()
file(WRITE ${CPACK_PACKAGE_DIRECTORY}/SHA256SUMS "${sums}")

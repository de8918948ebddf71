# Run by CPack after each package it builds (CPACK_POST_BUILD_SCRIPTS).
#
# A Debian package is an ar archive whose members CPack writes with the
# modes that the umask gives its files; they become 0644, as dpkg-deb makes
# them. Then SHA256SUMS lists every package of the folder so far, in the
# form that sha256sum -c reads.
foreach(package IN LISTS CPACK_PACKAGE_FILES)
  if(package MATCHES "\\.deb$")
    execute_process(COMMAND python3 ${CMAKE_CURRENT_LIST_DIR}/ar_modes.py ${package} COMMAND_ERROR_IS_FATAL ANY)
  endif()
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

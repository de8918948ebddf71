# Run by CPack once it has put together what a package holds, before it
# packs it (CPACK_PRE_BUILD_SCRIPTS): the folders get the modes that every
# Debian package's have, whatever the umask of whoever builds it, and a Debian
# package's stripped programs lose the compiler's version notes (.comment).
file(CHMOD_RECURSE ${CPACK_TEMPORARY_INSTALL_DIRECTORY}
     DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
if(CPACK_CONSOLE_OBJCOPY)
  file(GLOB_RECURSE programs ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/usr/bin/*)
  foreach(program IN LISTS programs)
    execute_process(COMMAND ${CPACK_CONSOLE_OBJCOPY} --remove-section=.comment ${program} COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
endif()

# Run by CPack once it has put together what a package holds, before it
# packs it (CPACK_PRE_BUILD_SCRIPTS): the folders get the modes that every
# Debian package's have, whatever the umask of whoever builds it.
file(CHMOD_RECURSE ${CPACK_TEMPORARY_INSTALL_DIRECTORY}
     DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# Linux programs of one target (target.cmake picks its row of targets.txt),
# built by Debian's cross compiler for its triplet and linked with the
# runtime's shared object from /usr/<triplet> (the self-contained build links
# the static one). Where the target's programs need an emulator, the tests run
# them under qemu's user-mode emulation with /usr/<triplet> as their root.
set(CMAKE_SYSTEM_NAME Linux)
string(REGEX MATCH "^[^-]+" CMAKE_SYSTEM_PROCESSOR ${TARGET_TRIPLET})
set(CMAKE_CXX_COMPILER ${TARGET_TRIPLET}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${TARGET_TRIPLET})
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
if(NOT TARGET_OPTIONS STREQUAL "-")
  list(JOIN TARGET_OPTIONS " " CMAKE_CXX_FLAGS_INIT)
endif()
if(TARGET_RUNNER MATCHES "^qemu-")
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TARGET_RUNNER} -L /usr/${TARGET_TRIPLET})
endif()

# Linux programs of one target (target.cmake sets up its compiler), linked
# with the runtime's shared object from /usr/<triplet> (the self-contained
# build links the static one). Where the target's programs need an emulator,
# the tests run them under qemu's user-mode emulation with /usr/<triplet> as
# their root.
set(CMAKE_SYSTEM_NAME Linux)
if(TARGET_RUNNER MATCHES "^qemu-")
  set(CMAKE_CROSSCOMPILING_EMULATOR ${TARGET_RUNNER} -L /usr/${TARGET_TRIPLET})
endif()

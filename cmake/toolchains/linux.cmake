# Linux programs of one target (by-name.cmake sets up its compiler), linked
# with the runtime's shared object from /usr/<triplet> (the self-contained
# build links the static one). Programs of another architecture run their
# tests under qemu's user-mode emulation, with /usr/<triplet> as their root.
set(CMAKE_SYSTEM_NAME Linux)

# Windows console programs of one target (target.cmake picks its row of
# targets.txt), built by the MinGW-w64 toolchain of its triplet. Everything,
# the runtime's static library included, is linked statically, so that each
# .exe runs on a Windows machine with nothing else installed. Tests run them
# under Wine's 64-bit loader, which starts 32-bit programs through the WoW64
# layer of the wine32 package.
set(CMAKE_SYSTEM_NAME Windows)
string(REGEX MATCH "^[^-]+" CMAKE_SYSTEM_PROCESSOR ${TARGET_TRIPLET})
set(CMAKE_CXX_COMPILER ${TARGET_TRIPLET}-g++)
set(CMAKE_FIND_ROOT_PATH /usr/${TARGET_TRIPLET})
include(${CMAKE_CURRENT_LIST_DIR}/cross.cmake)
if(NOT TARGET_OPTIONS STREQUAL "-")
  list(JOIN TARGET_OPTIONS " " CMAKE_CXX_FLAGS_INIT)
endif()
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)

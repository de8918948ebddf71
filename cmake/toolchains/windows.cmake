# Windows console programs of one target (by-name.cmake sets up its MinGW-w64
# compiler). Everything, the runtime's static library included, is linked
# statically, so that each .exe runs on a Windows machine with nothing else
# installed. Tests run them under Wine's 64-bit loader, which starts 32-bit
# programs through the WoW64 layer of the wine32 package.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

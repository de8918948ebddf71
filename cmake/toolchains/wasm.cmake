# WebAssembly programs (by-name.cmake takes the target's row), built by
# emscripten's compilers, emcc and em++, and run by node: the tests run them
# under it, as other targets' programs run under qemu or Wine.
find_program(EMSCRIPTEN_CXX em++)
find_program(EMSCRIPTEN_CC emcc)
if(NOT EMSCRIPTEN_CXX OR NOT EMSCRIPTEN_CC)
  message(FATAL_ERROR "No em++ or emcc: install Debian's emscripten package to build for ${TARGET_NAME}")
endif()
set(CMAKE_CXX_COMPILER ${EMSCRIPTEN_CXX})
set(CMAKE_C_COMPILER ${EMSCRIPTEN_CC})
set(EMSCRIPTEN_SYSTEM_PROCESSOR ${TARGET_CPU})
get_filename_component(emscripten_root ${EMSCRIPTEN_CC} REALPATH)
get_filename_component(emscripten_root ${emscripten_root} DIRECTORY)
include(${emscripten_root}/cmake/Modules/Platform/Emscripten.cmake)
# A program loads its .wasm beside it at once: emscripten's asynchronous
# load asks node's fetch() for a file path, which it refuses.
set(CMAKE_EXE_LINKER_FLAGS_INIT -sWASM_ASYNC_COMPILATION=0)
# emscripten's linker optimises the JavaScript it writes with Debian's
# acorn (AskSuite.cmake).
foreach(language IN ITEMS C CXX)
  foreach(step IN ITEMS COMPILER LINKER)
    set(CMAKE_${language}_${step}_LAUNCHER env ${DEBIAN_NODE_MODULES})
  endforeach()
endforeach()

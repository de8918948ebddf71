# The web page (web/ in the source tree): every program in one module,
# run in a terminal in the browser, in one folder that opens from disk or
# from any static host, and its archive. The page's terminal comes from
# npm, pinned by web/package-lock.json, and is copied into the folder.
set(web_source ${PROJECT_SOURCE_DIR}/web)
set(web_folder ${PROJECT_BINARY_DIR}/web)
# Beside the other packages, and listed with them in SHA256SUMS (PackagesBuilt.cmake).
set(web_archive ${CPACK_PACKAGE_DIRECTORY}/console-exercises-${PROJECT_VERSION}-web.zip)
set(CPACK_CONSOLE_BUILT_PACKAGES ${web_archive})

# Each body once more, its MAIN__ named after its program, so that the one
# module holds them all.
set(web_bodies "")
foreach(name IN LISTS SUITE_PROGRAMS)
  add_library(${name}_web_body OBJECT ${SUITE_${name}_FOLDER}/${name}.cpp)
  target_compile_definitions(${name}_web_body PRIVATE MAIN__=${name}_body)
  target_link_libraries(${name}_web_body PRIVATE frame::frame project_warnings)
  if(SUITE_${name}_OPTIONS)
    target_compile_options(${name}_web_body PRIVATE "$<$<NOT:$<CONFIG:Debug>>:${SUITE_${name}_OPTIONS}>")
  endif()
  list(APPEND web_bodies $<TARGET_OBJECTS:${name}_web_body>)
  list(APPEND web_body_sources ${PROJECT_SOURCE_DIR}/${SUITE_${name}_FOLDER}/${name}.cpp)
endforeach()

# A page opened from disk may not fetch a file, nor start a worker from
# one: the code comes inside the module's script (SINGLE_FILE), which the
# page hands to a worker of its own for each run, as a fresh process.
add_executable(console_web ${web_bodies})
target_link_libraries(console_web PRIVATE frame_web)
target_link_options(console_web PRIVATE -sMODULARIZE=1 -sEXPORT_NAME=createConsoleProgram -sSINGLE_FILE=1
  -sENVIRONMENT=worker -O2 -g0)
set_target_properties(console_web PROPERTIES EXCLUDE_FROM_ALL ON RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/web-module)

# The terminal, as npm installs it from the lock file.
set(web_npm ${PROJECT_BINARY_DIR}/web-npm)
add_custom_command(OUTPUT ${web_npm}/node_modules/@xterm/xterm/lib/xterm.js
  COMMAND ${CMAKE_COMMAND} -E make_directory ${web_npm}
  COMMAND ${CMAKE_COMMAND} -E copy ${web_source}/package.json ${web_source}/package-lock.json ${web_npm}
  COMMAND npm ci --prefix ${web_npm} --no-audit --no-fund --ignore-scripts
  DEPENDS ${web_source}/package.json ${web_source}/package-lock.json
  COMMENT "The page's terminal, from npm")

file(GLOB web_page_files CONFIGURE_DEPENDS ${web_source}/page/*)
set(web_bundle ${web_source}/bundle.py)
add_custom_command(OUTPUT ${web_folder}/index.html ${web_archive}
  COMMAND python3 ${web_bundle} --module $<TARGET_FILE:console_web> --page ${web_source}/page
          --terminal ${web_npm}/node_modules/@xterm/xterm --root ${PROJECT_SOURCE_DIR} --out ${web_folder}
          --archive ${web_archive} --epoch ${COMMIT_TIME}
  DEPENDS console_web ${web_bundle} ${web_page_files} ${web_body_sources} ${PROJECT_SOURCE_DIR}/programs.txt
          ${web_npm}/node_modules/@xterm/xterm/lib/xterm.js
  COMMENT "The web page, in ${web_folder}")
add_custom_target(web ALL DEPENDS ${web_folder}/index.html ${web_archive})

# The browser build (emscripten): the libraries come from a prefix that web/build/libs.sh made
# (SNIPER_WEB_PREFIX), the page's files from web/, and the program is linked as sniper.js +
# sniper.wasm + sniper.data. Included by the top-level CMakeLists.txt when EMSCRIPTEN is set.
if(NOT SNIPER_WEB_PREFIX)
  message(FATAL_ERROR "the browser build needs -DSNIPER_WEB_PREFIX=<libraries prefix> (scripts/web makes one)")
endif()
set(SNIPER_WEB_DATA "" CACHE PATH "Folder packed into sniper.data (Resources/ and fonts/)")
option(SNIPER_NODE_TESTS "Also build the unit tests to run under node (sniper_node_tests.js)" OFF)
include(${CMAKE_CURRENT_LIST_DIR}/NodeTests.cmake)

# pkg-config sees the prefix only: the host's libraries and /usr/include stay out of the build.
set(ENV{PKG_CONFIG_LIBDIR} "${SNIPER_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
list(APPEND CMAKE_FIND_ROOT_PATH "${SNIPER_WEB_PREFIX}")
set(nlohmann_json_DIR "${SNIPER_WEB_PREFIX}/share/cmake/nlohmann_json")
include_directories(BEFORE SYSTEM "${CMAKE_SOURCE_DIR}/web/compat" "${SNIPER_WEB_PREFIX}/include")

# The engine catches exceptions (loaders, parsers): catching must be compiled in.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The standard headers most sources use, parsed once per library instead of once per source:
# the browser build is compiled on CI's two cores after the desktop's.
function(sniper_web_precompile_headers)
  foreach(module ${SNIPER_ENGINE_MODULES})
    list(APPEND libraries engine_${module})
  endforeach()
  foreach(library ${libraries} game)
    target_precompile_headers(${library} PRIVATE
      <algorithm> <cmath> <cstdint> <functional> <map> <memory> <optional> <string> <string_view> <vector>)
  endforeach()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL sniper_web_precompile_headers)

function(sniper_web_link_program)
  if(NOT TARGET sniper)
    return()
  endif()
  target_link_options(sniper PRIVATE
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    -sFORCE_FILESYSTEM=1 -lidbfs.js
    -sEXIT_RUNTIME=0
    -sENVIRONMENT=web
    "--js-library=${CMAKE_SOURCE_DIR}/web/page/library.js"
    "-sEXPORTED_RUNTIME_METHODS=['FS','ccall','cwrap','UTF8ToString']"
    "-sEXPORTED_FUNCTIONS=['_main','_sniper_page_visibility','_sniper_run_script','_sniper_frame_report','_sniper_locate']")
  if(SNIPER_WEB_DATA)
    target_link_options(sniper PRIVATE "--preload-file=${SNIPER_WEB_DATA}@/")
  endif()
  set_target_properties(sniper PROPERTIES SUFFIX ".js")
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL sniper_web_link_program)
if(SNIPER_NODE_TESTS)
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL sniper_add_node_tests)
endif()

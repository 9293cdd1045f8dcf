# The unit tests, built for WebAssembly and run under node (web/tests/units.sh, from scripts/test-web), so that what
# the browser build compiles differently (libc++ 13, the compatibility headers, 32-bit pointers,
# the browser's branches) is checked by the same tests as the desktop.
#
# The program is linked from the same engine and game libraries as the page's `sniper.js`; only
# the test sources and GoogleTest are compiled here. Node reaches the machine's real file system
# (NODERAWFS), so tests that read game/Resources or write temporary folders run as they are.
#
# The one rule for what is left out: tests that need something node does not give a WebAssembly
# program. Whole sources first, then single tests (GoogleTest patterns); each says what it needs.
set(SNIPER_NODE_TEST_SOURCES_LEFT_OUT
  # A child process: they start the `sniper` executable (or cmake --install) and watch it.
  tests/e2e/
  tests/hardening/
  tests/engine/prefs/PrefsProcessTest.cpp
  # An OpenGL context and a window: they draw through SDL's GL window.
  tests/engine/render/RenderDeviceTest.cpp
  tests/engine/render/SceneRendererTest.cpp
  tests/engine/render/WindowEventTest.cpp
)
set(SNIPER_NODE_TESTS_LEFT_OUT
  # A child process that drops root's rights, so that folder permissions hold.
  PrefsRecovery.DamagedFileInAReadOnlyFolderIsLeftInPlace
  PrefsRecovery.UnreadableFileIsMovedAside
  # The same, and SQLite's write-ahead log, which the browser's SQLite is built without.
  PrefsRecovery.SavedGameInAReadOnlyFolderIsReadAsItIs
  # Setting TZ: the program's time zone is the JavaScript engine's, fixed when node starts.
  DateTimeTest.TextWithoutOffsetTakesTheSystemZoneRuleOfThatDay
)

set(SNIPER_GTEST_SOURCE "/usr/src/googletest" CACHE PATH "GoogleTest's sources (Debian's googletest package)")

function(sniper_add_node_tests)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests/*.cpp)
  foreach(left_out ${SNIPER_NODE_TEST_SOURCES_LEFT_OUT})
    if(left_out MATCHES "/$")
      list(FILTER sources EXCLUDE REGEX "^${left_out}")
    else()
      list(REMOVE_ITEM sources ${left_out})
    endif()
  endforeach()
  list(TRANSFORM sources PREPEND ${CMAKE_SOURCE_DIR}/)

  # GoogleTest from its sources, without threads (the tests start none).
  set(gtest ${SNIPER_GTEST_SOURCE}/googletest)
  set(gmock ${SNIPER_GTEST_SOURCE}/googlemock)
  add_library(node_gtest STATIC ${gtest}/src/gtest-all.cc ${gmock}/src/gmock-all.cc)
  target_include_directories(node_gtest SYSTEM PUBLIC ${gtest}/include ${gmock}/include PRIVATE ${gtest} ${gmock})
  target_compile_definitions(node_gtest PUBLIC GTEST_HAS_PTHREAD=0)

  # -O0 for what is compiled and linked only here: the quickest to build and run overall (the
  # tests then run longer by about a third of what compiling them at -O1 would add).
  target_compile_options(node_gtest PRIVATE -O0)
  add_executable(sniper_node_tests ${sources} ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/node-tests-main.cpp)
  list(JOIN SNIPER_NODE_TESTS_LEFT_OUT ":" left_out_tests)
  target_compile_options(sniper_node_tests PRIVATE -O0)
  # GoogleTest's headers, parsed once instead of once per test source.
  target_precompile_headers(sniper_node_tests PRIVATE <gtest/gtest.h> <gmock/gmock.h>)
  target_link_libraries(sniper_node_tests PRIVATE game engine node_gtest)
  target_include_directories(sniper_node_tests PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_definitions(sniper_node_tests PRIVATE
    SNIPER_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    SNIPER_ENGINE_LAYERS="${SNIPER_ENGINE_LAYERS}"
    SNIPER_BINARY="no-program-under-node")
  # On the entry's file alone, so that a change to the list rebuilds one file.
  set_source_files_properties(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/node-tests-main.cpp PROPERTIES
    COMPILE_DEFINITIONS "SNIPER_NODE_TESTS_LEFT_OUT=\"${left_out_tests}\"")
  target_link_options(sniper_node_tests PRIVATE
    -O0 -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1
    # The renderer is linked in (its GL calls stay unreached: the tests that draw are left out).
    -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
    "--pre-js=${CMAKE_CURRENT_FUNCTION_LIST_DIR}/node-tests-env.js")
  set_target_properties(sniper_node_tests PROPERTIES SUFFIX ".js")
endfunction()

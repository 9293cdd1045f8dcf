# The engine's modules, bottom up, and the modules each one may use. This table is the one place
# the layering is written down: the libraries below are built from it, and the layering test
# (tests/engine/EngineLayeringTest.cpp) fails on any include in engine/ that it does not allow.
# A module may use what it names here and, through them, what they name.
#
#   core       objects, time, scheduling, the screen's size
#   tween prefs
#   render audio physics
#   input ui anim resources
#   platform automation
set(SNIPER_ENGINE_MODULES
  core
  tween prefs
  render audio physics
  input ui anim resources
  platform automation)

set(SNIPER_ENGINE_USES_core)
set(SNIPER_ENGINE_USES_tween core)
set(SNIPER_ENGINE_USES_prefs core)
set(SNIPER_ENGINE_USES_render core)
set(SNIPER_ENGINE_USES_audio core)
set(SNIPER_ENGINE_USES_physics core)
set(SNIPER_ENGINE_USES_input core)
set(SNIPER_ENGINE_USES_ui core render input)
set(SNIPER_ENGINE_USES_anim core ui)
set(SNIPER_ENGINE_USES_resources core render audio)
set(SNIPER_ENGINE_USES_platform core)
set(SNIPER_ENGINE_USES_automation core input prefs ui audio)

# The table as one text, "module=use,use module=...", for the layering test.
set(SNIPER_ENGINE_LAYERS "")
foreach(module ${SNIPER_ENGINE_MODULES})
  string(REPLACE ";" "," uses "${SNIPER_ENGINE_USES_${module}}")
  string(APPEND SNIPER_ENGINE_LAYERS "${module}=${uses} ")
endforeach()

# Builds one static library per module, engine_<module>, linked to the modules it uses, and
# `engine`, an interface library that brings them all. Sources are picked up by folder, so a new
# file needs no edit here; a new module needs a line in the table above.
#   THIRD_PARTY          targets every module links privately (the desktop's and the browser's differ)
#   PUBLIC_THIRD_PARTY   targets every module and every user of the engine links
#   DEFINITIONS          compile definitions every user of the engine sees
#
# Engine code includes "engine/<module>/...": the include root holds only a link to engine/, so
# "game/..." does not resolve from engine code.
function(sniper_add_engine_modules)
  cmake_parse_arguments(ARG "" "" "THIRD_PARTY;PUBLIC_THIRD_PARTY;DEFINITIONS" ${ARGN})
  set(include_root ${CMAKE_BINARY_DIR}/engine-include)
  file(MAKE_DIRECTORY ${include_root})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/engine ${include_root}/engine SYMBOLIC)

  add_library(engine INTERFACE)
  foreach(module ${SNIPER_ENGINE_MODULES})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/engine/${module}/*.cpp)
    add_library(engine_${module} STATIC ${sources})
    target_include_directories(engine_${module} PUBLIC ${include_root})
    target_compile_definitions(engine_${module} PUBLIC ${ARG_DEFINITIONS})
    foreach(use ${SNIPER_ENGINE_USES_${module}})
      target_link_libraries(engine_${module} PUBLIC engine_${use})
    endforeach()
    target_link_libraries(engine_${module} PUBLIC ${ARG_PUBLIC_THIRD_PARTY} PRIVATE ${ARG_THIRD_PARTY})
    target_link_libraries(engine INTERFACE engine_${module})
  endforeach()
endfunction()

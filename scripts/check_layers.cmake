# Fails when a source reaches across the program's layers: the console
# layer (shell/console*, numbers.cpp, prompts.cpp) and ballistics/ below the
# features include no feature's header and not the shell's; the features
# include not the shell's header, which is above them.
#
# Usage: cmake -DSOURCE_DIR=... -P check_layers.cmake

set(feature_headers calculations.h target_practice.h alien_defence.h monster_adventure.h)

function(forbid pattern)
  file(GLOB_RECURSE sources ${ARGN})
  if(NOT sources)
    message(FATAL_ERROR "no sources found for ${ARGN}")
  endif()
  foreach(source IN LISTS sources)
    file(STRINGS ${source} includes REGEX "^#include \"(${pattern})\"")
    if(includes)
      file(RELATIVE_PATH name ${SOURCE_DIR} ${source})
      message(SEND_ERROR "${name} reaches across the layers: ${includes}")
    endif()
  endforeach()
endfunction()

list(JOIN feature_headers "|" features)
string(REPLACE "." "\\." features "${features}")
forbid("${features}|shell\\.h" ${SOURCE_DIR}/shell/console* ${SOURCE_DIR}/shell/numbers.cpp
       ${SOURCE_DIR}/shell/prompts.cpp ${SOURCE_DIR}/ballistics/*)
forbid("shell\\.h" ${SOURCE_DIR}/calculations/* ${SOURCE_DIR}/games/*)

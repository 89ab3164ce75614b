# Debian's mingw-w64 cross compiler (g++-mingw-w64-x86-64-posix) for a
# 64-bit Windows program, and wine to run what the build and the tests run:
# each build folder has a wine prefix of its own, and WINEDEBUG=-all keeps
# wine's own notes off the programs' standard error.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)  # GoogleTest's project names C too
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${CMAKE_BINARY_DIR}/libraries)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Debian's /usr/bin/wine may start the 32-bit loader of another
# architecture; the 64-bit loader is called by its own path.
find_program(SKYQUELL_WINE NAMES wine64 PATHS /usr/lib/wine NO_DEFAULT_PATH)
if(NOT SKYQUELL_WINE)
  find_program(SKYQUELL_WINE NAMES wine64 wine)
endif()
if(SKYQUELL_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR /usr/bin/env WINEPREFIX=${CMAKE_BINARY_DIR}/wine WINEDEBUG=-all
                                    ${SKYQUELL_WINE})
endif()

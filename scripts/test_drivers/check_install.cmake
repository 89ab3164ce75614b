# Installs the build in BUILD_DIR, stripped, into the fresh prefix PREFIX
# and checks that the program, its manual page, its copyright and its
# README are in place and that the installed program runs a session to
# its end. PROGRAM is the program's file name (skyquell.exe on Windows;
# skyquell where it is not given). Under EMULATOR, the command that runs a program of another
# processor, its words separated by "|", where one is given.
if(NOT PROGRAM)
  set(PROGRAM skyquell)
endif()
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX} --strip
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()

foreach(installed games/${PROGRAM} share/man/man6/skyquell.6.gz share/doc/skyquell/copyright
                  share/doc/skyquell/README.md)
  if(NOT EXISTS ${PREFIX}/${installed})
    message(FATAL_ERROR "not installed: ${installed}")
  endif()
endforeach()

file(WRITE ${PREFIX}/quit.in "6\n")
string(REPLACE "|" ";" emulator "${EMULATOR}")
execute_process(COMMAND ${emulator} ${PREFIX}/games/${PROGRAM} INPUT_FILE ${PREFIX}/quit.in
                OUTPUT_VARIABLE output RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT output MATCHES "You have chosen to quit\\.  Goodbye\n\n$")
  message(FATAL_ERROR "the installed program did not quit cleanly (${status}):\n${output}")
endif()
file(REMOVE_RECURSE ${PREFIX})

# Where `cmake --install` puts the program, its manual page and its
# documents, as the Debian package of debian/ installs them.
include(GNUInstallDirs)
# A game goes where a distribution keeps its games (/usr/games).
set(SKYQUELL_INSTALL_GAMESDIR games CACHE STRING "Folder of the program, below the prefix")
set(docdir ${CMAKE_INSTALL_DATAROOTDIR}/doc/skyquell)

# The version, the home page and the bug address are set in the top
# CMakeLists.txt; the manual page and the Debian package name them too, and
# must not drift apart.
function(require_in file pattern what)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
  file(STRINGS ${file} found REGEX "${pattern}")
  if(NOT found)
    message(FATAL_ERROR "${file} must name ${what}")
  endif()
endfunction()
string(REPLACE "." "\\." versionPattern "${PROJECT_VERSION}")
require_in(man/skyquell.6 "^\\.TH .*\"skyquell ${versionPattern}\"" "version ${PROJECT_VERSION}")
require_in(man/skyquell.6 "${SKYQUELL_BUG_ADDRESS}" "the bug address ${SKYQUELL_BUG_ADDRESS}")
require_in(man/skyquell.6 "${PROJECT_HOMEPAGE_URL}" "the home page ${PROJECT_HOMEPAGE_URL}")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS debian/changelog)
file(STRINGS debian/changelog latestRelease LIMIT_COUNT 1)
if(NOT latestRelease MATCHES "^skyquell \\(${versionPattern}-[0-9]+\\) ")
  message(FATAL_ERROR "debian/changelog must begin with version ${PROJECT_VERSION}: ${latestRelease}")
endif()
require_in(debian/control "^Homepage: ${PROJECT_HOMEPAGE_URL}$" "the home page ${PROJECT_HOMEPAGE_URL}")
require_in(debian/upstream/metadata "^Bug-Submit: mailto:${SKYQUELL_BUG_ADDRESS}$"
           "the bug address ${SKYQUELL_BUG_ADDRESS}")

# The manual page goes out compressed, as man expects; -n keeps the name
# and time out, so every build makes the same bytes.
find_program(GZIP gzip REQUIRED)
add_custom_command(OUTPUT skyquell.6.gz
                   COMMAND ${GZIP} -9n -c ${PROJECT_SOURCE_DIR}/man/skyquell.6 > skyquell.6.gz
                   DEPENDS man/skyquell.6 VERBATIM)
add_custom_target(compressed_docs ALL DEPENDS skyquell.6.gz)

install(TARGETS skyquell RUNTIME DESTINATION ${SKYQUELL_INSTALL_GAMESDIR})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/skyquell.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
# The licence in Debian's machine-readable form, as the package installs it,
# and the README that the manual page points to.
install(FILES debian/copyright README.md DESTINATION ${docdir})
# `--strip` leaves the compiler's notes in .comment and .note, which an
# installed program does not need.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment --remove-section=.note
                            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${SKYQUELL_INSTALL_GAMESDIR}/$<TARGET_FILE_NAME:skyquell>\"
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()")

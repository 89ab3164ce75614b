# Where `cmake --install` puts the program, its manual page and its
# documents.
include(GNUInstallDirs)
# A game goes where a distribution keeps its games (/usr/games).
set(SKYQUELL_INSTALL_GAMESDIR games CACHE STRING "Folder of the program, below the prefix")
set(docdir ${CMAKE_INSTALL_DATAROOTDIR}/doc/skyquell)

# The manual page names the version in its heading; project() in the top
# CMakeLists.txt is where the version is set.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS man/skyquell.6)
file(STRINGS man/skyquell.6 pageHeading LIMIT_COUNT 1 REGEX "^\\.TH ")
if(NOT pageHeading MATCHES "\"skyquell ${PROJECT_VERSION}\"")
  message(FATAL_ERROR "man/skyquell.6 must name version ${PROJECT_VERSION}: ${pageHeading}")
endif()

# The manual page and the changelog go out compressed, as man and Debian
# expect; -n keeps the name and time out, so every build makes the same bytes.
find_program(GZIP gzip REQUIRED)
configure_file(packaging/changelog.in changelog @ONLY)
add_custom_command(OUTPUT skyquell.6.gz
                   COMMAND ${GZIP} -9n -c ${PROJECT_SOURCE_DIR}/man/skyquell.6 > skyquell.6.gz
                   DEPENDS man/skyquell.6 VERBATIM)
add_custom_command(OUTPUT changelog.gz
                   COMMAND ${GZIP} -9n -c ${CMAKE_CURRENT_BINARY_DIR}/changelog > changelog.gz
                   DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/changelog VERBATIM)
add_custom_target(compressed_docs ALL DEPENDS skyquell.6.gz changelog.gz)

install(TARGETS skyquell RUNTIME DESTINATION ${SKYQUELL_INSTALL_GAMESDIR})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/skyquell.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES packaging/copyright ${CMAKE_CURRENT_BINARY_DIR}/changelog.gz DESTINATION ${docdir})
# `--strip` leaves the compiler's notes in .comment and .note, which a
# package does not need.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND ${CMAKE_OBJCOPY} --remove-section=.comment --remove-section=.note
                            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${SKYQUELL_INSTALL_GAMESDIR}/skyquell\"
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()")

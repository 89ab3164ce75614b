# The release a Windows player takes: a zip of skyquell.exe, its manual as
# text and the licence, the same bytes from every build
# (scripts/release/windows_zip.sh). Made by every Windows build.
find_program(GROFF groff REQUIRED)
find_program(ZIP zip REQUIRED)
set(SKYQUELL_WINDOWS_ZIP skyquell-${PROJECT_VERSION}-windows-x86_64.zip)
add_custom_command(
  OUTPUT ${SKYQUELL_WINDOWS_ZIP}
  COMMAND ${PROJECT_SOURCE_DIR}/scripts/release/windows_zip.sh $<TARGET_FILE:skyquell> ${CMAKE_OBJCOPY}
          ${GROFF} ${PROJECT_SOURCE_DIR} ${PROJECT_VERSION}
          ${CMAKE_CURRENT_BINARY_DIR}/${SKYQUELL_WINDOWS_ZIP}
  DEPENDS skyquell man/skyquell.6 LICENSE debian/changelog scripts/release/windows_zip.sh
  COMMENT "Making the Windows release ${SKYQUELL_WINDOWS_ZIP}" VERBATIM)
add_custom_target(windows_zip ALL DEPENDS ${SKYQUELL_WINDOWS_ZIP})

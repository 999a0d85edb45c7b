# Install rules: the program plus what a Linux desktop needs to find it (the
# desktop entry, the AppStream metainfo, the icon in the hicolor theme) and the
# manual page. Included from the top-level CMakeLists.txt for the full build.
include(GNUInstallDirs)

set(VESK_APP_ID org.example.VeskCalculator2)
set(VESK_DATA_DIR ${PROJECT_SOURCE_DIR}/data)

install(TARGETS vesk-calculator RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${VESK_DATA_DIR}/${VESK_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${VESK_DATA_DIR}/${VESK_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The scalable icon and the PNG sizes rendered from it (data/icons/render.sh).
install(DIRECTORY ${VESK_DATA_DIR}/icons/hicolor
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons
        FILES_MATCHING PATTERN "*.png" PATTERN "*.svg")

# Debian ships manual pages compressed; -n keeps the archive free of a time
# stamp, so the same page always gives the same file.
find_program(VESK_GZIP gzip REQUIRED)
add_custom_command(
  OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/vesk-calculator.1.gz
  COMMAND ${VESK_GZIP} -9 -n -c ${VESK_DATA_DIR}/vesk-calculator.1
          > ${CMAKE_CURRENT_BINARY_DIR}/vesk-calculator.1.gz
  DEPENDS ${VESK_DATA_DIR}/vesk-calculator.1
  VERBATIM)
add_custom_target(vesk-manpage ALL DEPENDS ${CMAKE_CURRENT_BINARY_DIR}/vesk-calculator.1.gz)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/vesk-calculator.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# Every library of ours is static and Qt comes from the system, so the
# installed program needs no run-time search path.
set_target_properties(vesk-calculator PROPERTIES INSTALL_RPATH "")

# Installing the program (`make install`, `cmake --install build`; DESTDIR and
# CMAKE_INSTALL_PREFIX honoured): the program in bin, the generated assets in share/tinselhop
# (where the program finds them from its own folder), the desktop entry, the icons in the hicolor
# theme, the AppStream metainfo, the man page and the copyright note.
include(GNUInstallDirs)

set(TINSEL_APP_ID "com.snowdropstudio.tinselhop")
set(TINSEL_DIST_DIR "${PROJECT_SOURCE_DIR}/dist")
set(TINSEL_DIST_OUT "${CMAKE_BINARY_DIR}/dist")

configure_file("${TINSEL_DIST_DIR}/${TINSEL_APP_ID}.metainfo.xml" "${TINSEL_DIST_OUT}/${TINSEL_APP_ID}.metainfo.xml"
               @ONLY)
configure_file("${TINSEL_DIST_DIR}/tinselhop.6" "${TINSEL_DIST_OUT}/tinselhop.6" @ONLY)
# Man pages are installed compressed, as Debian's policy wants them (no time stamp: -n).
add_custom_command(OUTPUT "${TINSEL_DIST_OUT}/tinselhop.6.gz"
  COMMAND gzip -9n -c "${TINSEL_DIST_OUT}/tinselhop.6" > "${TINSEL_DIST_OUT}/tinselhop.6.gz"
  DEPENDS "${TINSEL_DIST_DIR}/tinselhop.6" VERBATIM)
add_custom_target(manpage ALL DEPENDS "${TINSEL_DIST_OUT}/tinselhop.6.gz")

install(TARGETS tinselhop RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${TINSEL_ASSET_DIR}/" DESTINATION "${CMAKE_INSTALL_DATADIR}/tinselhop"
        PATTERN ".stamps" EXCLUDE
        PATTERN "icons" EXCLUDE)
install(DIRECTORY "${TINSEL_ASSET_DIR}/icons/" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons")
install(FILES "${TINSEL_DIST_DIR}/${TINSEL_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${TINSEL_DIST_OUT}/${TINSEL_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${TINSEL_DIST_OUT}/tinselhop.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
install(FILES "${TINSEL_DIST_DIR}/copyright" DESTINATION "${CMAKE_INSTALL_DOCDIR}")

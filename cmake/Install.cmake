# Installing the program (`make install`, `cmake --install build`; DESTDIR and
# CMAKE_INSTALL_PREFIX honoured): the program in bin, the generated assets in share/tinselhop
# (where the program finds them from its own folder), the desktop entry, the icons in the hicolor
# theme, the AppStream metainfo, the man page, the copyright note and the changelog.
include(GNUInstallDirs)

set(TINSEL_APP_ID "com.snowdropstudio.tinselhop")
set(TINSEL_DIST_DIR "${PROJECT_SOURCE_DIR}/dist")
set(TINSEL_DIST_OUT "${CMAKE_BINARY_DIR}/dist")

configure_file("${TINSEL_DIST_DIR}/${TINSEL_APP_ID}.metainfo.xml" "${TINSEL_DIST_OUT}/${TINSEL_APP_ID}.metainfo.xml"
               @ONLY)
# The man page and the changelog are installed compressed, as Debian's policy wants them (no
# time stamp: -n).
set(TINSEL_COMPRESSED "")
foreach(name tinselhop.6 changelog)
  configure_file("${TINSEL_DIST_DIR}/${name}" "${TINSEL_DIST_OUT}/${name}" @ONLY)
  add_custom_command(OUTPUT "${TINSEL_DIST_OUT}/${name}.gz"
    COMMAND gzip -9n -c "${TINSEL_DIST_OUT}/${name}" > "${TINSEL_DIST_OUT}/${name}.gz"
    DEPENDS "${TINSEL_DIST_DIR}/${name}" VERBATIM)
  list(APPEND TINSEL_COMPRESSED "${TINSEL_DIST_OUT}/${name}.gz")
endforeach()
add_custom_target(dist-files ALL DEPENDS ${TINSEL_COMPRESSED})

install(TARGETS tinselhop RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${TINSEL_ASSET_DIR}/" DESTINATION "${CMAKE_INSTALL_DATADIR}/tinselhop"
        PATTERN ".stamps" EXCLUDE
        PATTERN "icons" EXCLUDE)
install(DIRECTORY "${TINSEL_ASSET_DIR}/icons/" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons")
install(FILES "${TINSEL_DIST_DIR}/${TINSEL_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${TINSEL_DIST_OUT}/${TINSEL_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
install(FILES "${TINSEL_DIST_OUT}/tinselhop.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6")
install(FILES "${TINSEL_DIST_DIR}/copyright" "${TINSEL_DIST_OUT}/changelog.gz" DESTINATION "${CMAKE_INSTALL_DOCDIR}")

include(cmake/Package.cmake)

# What `cmake --install` puts under the prefix, and the Debian package that
# `cpack -G DEB` makes of it.
include(GNUInstallDirs)

install(TARGETS pictrin pictrin-tool RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/org.pictrin.Pictrin.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/pictrin.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/org.pictrin.Pictrin.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(CPACK_PACKAGE_NAME pictrin)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "photo viewer and organiser for digital camera JPEG files")
set(CPACK_PACKAGE_DESCRIPTION "Pages through the JPEG photos of a folder at several sizes, \
turned and brightened, with an automatic image-quality correction, delete marks, a slideshow \
and a thumbnail list, and copies, shrinks and cuts photos for prints and mail. \
Japanese interface.")
set(CPACK_PACKAGE_CONTACT "pictrin developers <pictrin@localhost>")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# The libraries (Qt 6 Widgets, libjpeg-turbo, the C++ runtime) are read off
# the executables; the font and the toolkit's Japanese texts are loaded at run
# time and so are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, qt6-translations-l10n")
include(CPack)

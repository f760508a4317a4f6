# Debian package of the installed tree: `make package` (cpack -G DEB in the
# release build). The Qt runtime libraries come in as dependencies, both named
# and as dpkg-shlibdeps finds them from the program's linked libraries.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME alertsmith)
set(CPACK_PACKAGE_VENDOR "The Alertsmith developers")
set(CPACK_PACKAGE_CONTACT "The Alertsmith developers <alertsmith@users.noreply.invalid>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Visual Basic message box builder")
set(CPACK_PACKAGE_DESCRIPTION
  "Alertsmith composes one Visual Basic message box call: message, title, help file and\n\
context, icon, buttons, modality and default button. It previews the box and copies\n\
the exact source line to the clipboard.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY alertsmith)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6widgets6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6core6 (>= 6.4)")

include(CPack)

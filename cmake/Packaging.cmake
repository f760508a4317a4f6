# Debian package of the installed tree: `make package` (cpack -G DEB in the
# release build). The Qt runtime libraries come in as dependencies, both named
# and as dpkg-shlibdeps finds them from the program's linked libraries, and so
# do the display platforms Qt loads at run time, which no linked library names:
# X11 (also what a Wayland desktop's XWayland serves) in libqt6gui6, Wayland's
# own protocol, for a desktop without XWayland, in qt6-wayland.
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
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "libqt6widgets6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6core6 (>= 6.4), qt6-wayland (>= 6.4)")

# The licence, as Debian wants it: a machine-readable copyright file in the
# package's doc folder, made from LICENSE so that the two never disagree.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE alertsmith_licence)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
string(REGEX MATCH "Copyright \\(C\\) ([0-9]+) ([^\n]+)" alertsmith_copyright_line "${alertsmith_licence}")
if(NOT alertsmith_copyright_line)
  message(FATAL_ERROR "LICENSE names no copyright holder")
endif()
set(alertsmith_copyright "${CMAKE_MATCH_1} ${CMAKE_MATCH_2}")
string(FIND "${alertsmith_licence}" "Permission is hereby granted" alertsmith_grant)
string(SUBSTRING "${alertsmith_licence}" ${alertsmith_grant} -1 alertsmith_licence)
string(STRIP "${alertsmith_licence}" alertsmith_licence)
# Continuation lines start with a blank; an empty line is written " .".
string(REPLACE "\n\n" "\n.\n" alertsmith_licence "${alertsmith_licence}")
string(REPLACE "\n" "\n " alertsmith_licence "${alertsmith_licence}")
file(WRITE ${CMAKE_BINARY_DIR}/copyright
"Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: alertsmith

Files: *
Copyright: ${alertsmith_copyright}
License: MIT

License: MIT
 ${alertsmith_licence}
")
install(FILES ${CMAKE_BINARY_DIR}/copyright DESTINATION share/doc/alertsmith)

include(CPack)

# The Windows downloads, built by `make windows-package` (the windows_package
# target): a zip of the program, its console companion, its help file and a
# short readme, and an
# installer built with NSIS. Both land in build-windows/.
find_program(ALERTSMITH_ZIP_COMMAND zip)
find_program(ALERTSMITH_MAKENSIS makensis)

set(package_dir ${CMAKE_BINARY_DIR}/package)
set(ALERTSMITH_EXE ${CMAKE_BINARY_DIR}/alertsmith.exe)
set(ALERTSMITH_COM ${CMAKE_BINARY_DIR}/alertsmith.com)
set(ALERTSMITH_HELP ${PROJECT_SOURCE_DIR}/resources/alertsmith.hlp)
set(ALERTSMITH_README ${package_dir}/README.txt)
set(ALERTSMITH_ZIP ${CMAKE_BINARY_DIR}/alertsmith-${PROJECT_VERSION}-windows-x64.zip)
set(ALERTSMITH_INSTALLER ${CMAKE_BINARY_DIR}/alertsmith-${PROJECT_VERSION}-setup.exe)
set(ALERTSMITH_ICON_FILE ${CMAKE_BINARY_DIR}/resources/windows/alertsmith.ico)

# The readme with Windows's line ends, for Notepad.
configure_file(${PROJECT_SOURCE_DIR}/resources/windows/README.txt.in ${ALERTSMITH_README}
  @ONLY NEWLINE_STYLE CRLF)
configure_file(${PROJECT_SOURCE_DIR}/resources/windows/alertsmith.nsi.in
  ${package_dir}/alertsmith.nsi @ONLY)

add_custom_target(windows_package
  COMMAND ${CMAKE_COMMAND} -E rm -f ${ALERTSMITH_ZIP} ${ALERTSMITH_INSTALLER}
  COMMAND ${CMAKE_COMMAND} -E copy ${ALERTSMITH_EXE} ${ALERTSMITH_COM} ${ALERTSMITH_HELP}
          ${package_dir}
  # -X: no Unix owners and times of their own in the archive; -j: no folders.
  COMMAND ${ALERTSMITH_ZIP_COMMAND} -q -X -j ${ALERTSMITH_ZIP} ${package_dir}/alertsmith.exe
          ${package_dir}/alertsmith.com ${package_dir}/alertsmith.hlp ${ALERTSMITH_README}
  COMMAND ${ALERTSMITH_MAKENSIS} -V2 -NOCD ${package_dir}/alertsmith.nsi
  WORKING_DIRECTORY ${package_dir}
  COMMENT "Packing the zip and the installer"
  VERBATIM)
add_dependencies(windows_package alertsmith alertsmith_console windows_icon)

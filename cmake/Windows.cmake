# The native Windows build, cross-compiled with MinGW-w64 and tested under Wine.
# Included by the top-level CMakeLists.txt when the toolchain targets Windows.

# A program of the build runs under Wine in the build's own prefix, so that
# CTest (and test discovery) can start it as if it were a local program.
set(ALERTSMITH_WINEPREFIX "${CMAKE_BINARY_DIR}/wine" CACHE PATH
  "The Wine prefix the cross build's tests run in")
set(CMAKE_CROSSCOMPILING_EMULATOR
  "${PROJECT_SOURCE_DIR}/tools/wine-run.sh;${ALERTSMITH_WINEPREFIX}")

enable_language(RC)

# The plain C++ parts, from the same sources as the Linux build, and the
# Win32 services beside the interfaces (platform/win32).
add_subdirectory(textcodec)
add_subdirectory(codegen)
add_subdirectory(general)
add_subdirectory(platform)
add_subdirectory(presenter)
# The command line, the same as the Linux program's.
add_subdirectory(cli)
add_subdirectory(resources/windows)
# The builder window on Win32, and build-windows/alertsmith.exe.
add_subdirectory(ui/win32)
include(cmake/WindowsPackage.cmake)

if(ALERTSMITH_BUILD_TESTS)
  enable_testing()
  add_subdirectory(tests)
endif()

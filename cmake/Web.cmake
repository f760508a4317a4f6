# The web page, compiled to WebAssembly with emscripten; its tests run under node.
# Included by the top-level CMakeLists.txt when the toolchain is emscripten's.

# Exceptions are thrown and caught in the core and the presenter; emscripten's
# default turns every throw into an abort.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The page is downloaded whole before it runs: its program is built for size.
set(CMAKE_C_FLAGS_RELEASE "-Oz -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE "-Oz -DNDEBUG")

# Programs of the build (the tests, the page's generator) run under node.
# Node's own fetch, which emscripten 3.1.6's loader takes for a browser's,
# cannot read a file path: without it the loader reads the .wasm from disk.
find_program(ALERTSMITH_NODE node REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${ALERTSMITH_NODE};--no-experimental-fetch")

add_subdirectory(textcodec)
add_subdirectory(codegen)
add_subdirectory(general)
add_subdirectory(platform)
add_subdirectory(presenter)
add_subdirectory(web)

if(ALERTSMITH_BUILD_TESTS)
  enable_testing()
  add_subdirectory(tests)
endif()

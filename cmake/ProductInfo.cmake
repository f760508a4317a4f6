# The product's name, version and copyright, written here alone: the About box,
# `--version`, the Debian package, the Windows version information, zip and
# installer, and the web page all take them from here. Included before
# project(), which takes its version from it.
set(ALERTSMITH_PRODUCT_NAME "VB Alertsmith")
set(ALERTSMITH_VERSION 2.3.0.1)
set(ALERTSMITH_AUTHOR "Kestrane")
set(ALERTSMITH_COPYRIGHT_YEAR 2026)
set(ALERTSMITH_LEGAL_COPYRIGHT "Copyright (C) ${ALERTSMITH_COPYRIGHT_YEAR} ${ALERTSMITH_AUTHOR}")

# The same for the code that shows them, as preprocessor definitions: link
# alertsmith_product_info. Called after project().
function(alertsmith_add_product_info)
  string(REPLACE "." ";" parts "${ALERTSMITH_VERSION}")
  list(GET parts 0 major)
  list(GET parts 1 minor)
  list(GET parts 2 patch)
  list(GET parts 3 revision)
  add_library(alertsmith_product_info INTERFACE)
  target_compile_definitions(alertsmith_product_info INTERFACE
    "ALERTSMITH_PRODUCT_NAME=\"${ALERTSMITH_PRODUCT_NAME}\""
    "ALERTSMITH_VERSION=\"${ALERTSMITH_VERSION}\""
    ALERTSMITH_VERSION_MAJOR=${major}
    ALERTSMITH_VERSION_MINOR=${minor}
    ALERTSMITH_VERSION_PATCH=${patch}
    ALERTSMITH_VERSION_REVISION=${revision}
    "ALERTSMITH_LEGAL_COPYRIGHT=\"${ALERTSMITH_LEGAL_COPYRIGHT}\"")
endfunction()

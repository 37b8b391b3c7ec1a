# The project's version as a header, <skyfling_version.h>, for the programs' --version: written
# only when the version changes, so a configure rebuilds nothing else.
configure_file(${CMAKE_CURRENT_LIST_DIR}/version.h.in ${CMAKE_BINARY_DIR}/generated/skyfling_version.h @ONLY)
include_directories(${CMAKE_BINARY_DIR}/generated)

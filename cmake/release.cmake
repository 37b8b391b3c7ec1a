# What this build is, as the header <skyfling_release.h> for the programs (--version, the
# window's desktop id): written only when it changes, so a configure rebuilds nothing else.
set(SKYFLING_APP_ID org.skyfling.Skyfling)
configure_file(${CMAKE_CURRENT_LIST_DIR}/release.h.in ${CMAKE_BINARY_DIR}/generated/skyfling_release.h @ONLY)
include_directories(${CMAKE_BINARY_DIR}/generated)

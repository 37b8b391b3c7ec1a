# What `cmake --install` puts where, and the Debian packages `make deb` makes of it (CPack):
#   skyfling        bin/skyfling, its window program in libexec/skyfling/, the desktop entry, the
#                   icons, the AppStream metainfo and the copyright
#   skyfling-board  bin/skyfling-board, the online leaderboard's server
# The web build installs its page under share/skyfling/page instead.
include(GNUInstallDirs)

set(SKYFLING_DESKTOP_DIR ${CMAKE_CURRENT_LIST_DIR}/../desktop)

if(NOT EMSCRIPTEN AND TARGET skyfling)
  install(TARGETS skyfling RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT game)
  install(TARGETS skyfling-window RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/skyfling COMPONENT game)
  install(FILES ${SKYFLING_DESKTOP_DIR}/${SKYFLING_APP_ID}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
  install(FILES ${SKYFLING_DESKTOP_DIR}/${SKYFLING_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT game)
  install(FILES ${SKYFLING_DESKTOP_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT game)
endif()
# The desktop's icons, drawn at build time by skyfling-icon from the same shapes as the page's, at
# the sizes of the desktop's icon theme, and as SVG for any other size.
if(NOT EMSCRIPTEN AND TARGET skyfling AND TARGET skyfling-icon)
  set(_theme ${CMAKE_BINARY_DIR}/desktop-icons)  # laid out as the icon theme is
  set(_icon_files ${_theme}/scalable/apps/${SKYFLING_APP_ID}.svg)
  set(_icon_commands COMMAND skyfling-icon svg ${_theme}/scalable/apps/${SKYFLING_APP_ID}.svg)
  foreach(size 48 64 128 256 512)
    set(_png ${_theme}/${size}x${size}/apps/${SKYFLING_APP_ID}.png)
    list(APPEND _icon_files ${_png})
    list(APPEND _icon_commands COMMAND ${CMAKE_COMMAND} -E make_directory ${_theme}/${size}x${size}/apps
                               COMMAND skyfling-icon png ${size} ${_png})
  endforeach()
  add_custom_command(OUTPUT ${_icon_files}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_theme}/scalable/apps ${_icon_commands}
    DEPENDS skyfling-icon
    COMMENT "Drawing the desktop's icons")
  add_custom_target(desktop_icons ALL DEPENDS ${_icon_files})
  install(DIRECTORY ${_theme}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor COMPONENT game)
elseif(NOT EMSCRIPTEN)
  add_custom_target(desktop_icons COMMENT "This build has no icon tool (skyfling-icon): no icons to install")
endif()
# The web build's page: everything a web server serves, as make serve does (scripts/web/serve.py).
if(EMSCRIPTEN AND TARGET web_page)
  install(DIRECTORY ${CMAKE_BINARY_DIR}/page/ DESTINATION ${CMAKE_INSTALL_DATADIR}/skyfling/page COMPONENT page)
endif()
if(NOT EMSCRIPTEN AND TARGET skyfling-board)
  install(TARGETS skyfling-board RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT board)
  install(FILES ${SKYFLING_DESKTOP_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/skyfling-board
          COMPONENT board)
endif()

# One package per component; dpkg-shlibdeps finds the libraries the programs link. What SDL and
# the game open at run time instead is named here: the GL libraries and a driver for the window,
# libcurl for the online leaderboard (without it the scores stay on the device).
set(CPACK_PACKAGE_NAME skyfling)
set(CPACK_PACKAGE_VENDOR "The Skyfling developers")
set(CPACK_PACKAGE_CONTACT "The Skyfling developers <skyfling@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Throw a ball from a catapult and steer it as far as it flies")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_CURRENT_LIST_DIR}/../LICENSE)
set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game board)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# As Debian ships programs: without their debugging symbols (a build keeps them).
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_GAME_PACKAGE_NAME skyfling)
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "libegl1, libgl1")
set(CPACK_DEBIAN_GAME_PACKAGE_RECOMMENDS "libgl1-mesa-dri, libcurl4")
set(CPACK_DEBIAN_BOARD_PACKAGE_NAME skyfling-board)
set(CPACK_DEBIAN_BOARD_PACKAGE_SECTION net)
set(CPACK_COMPONENT_GAME_DESCRIPTION "Throw a ball from a catapult and steer it as far as it flies
 Hold to charge the catapult's power bar, let go to throw the ball, then steer it along an endless
 course of trampolines, coins and timed power-ups; the distance flown is the score.")
set(CPACK_COMPONENT_BOARD_DESCRIPTION "Skyfling's online leaderboard server
 Keeps the game's scores in SQLite or Redis and answers the game's HTTP requests.")
include(CPack)

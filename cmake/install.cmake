# Install rules and the Debian package.
#
# `cmake --install` puts the program in bin/, its assets (the art, the sounds
# and the fonts copied at build time) in share/clockmaker/assets, the menu entry
# in share/applications and the icons in share/icons/hicolor. The program finds
# its assets from where it is installed, so any prefix works. `cpack -G DEB`
# makes a Debian package from the same rules; its dependencies are worked out
# from the libraries the program links.
include(GNUInstallDirs)

# The icons of the menu entry, rendered from the game's vector icon.
set(CM_ICON_SVG ${CMAKE_SOURCE_DIR}/assets/icon/clockmaker.svg)
set(CM_ICON_SIZES 16 24 32 48 64 128 256 512)
set(CM_ICON_OUT ${CMAKE_BINARY_DIR}/icons)
find_program(CM_RSVG rsvg-convert)
if(NOT CM_RSVG)
  message(FATAL_ERROR "rsvg-convert is missing: install librsvg2-bin")
endif()
set(CM_ICON_PNGS)
foreach(size ${CM_ICON_SIZES})
  set(png ${CM_ICON_OUT}/clockmaker-${size}.png)
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CM_ICON_OUT}
    COMMAND ${CM_RSVG} -w ${size} -h ${size} -o ${png} ${CM_ICON_SVG}
    DEPENDS ${CM_ICON_SVG}
    COMMENT "Rendering the ${size} px icon")
  list(APPEND CM_ICON_PNGS ${png})
endforeach()
add_custom_target(cm_icons ALL DEPENDS ${CM_ICON_PNGS})

install(TARGETS clockmaker RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CM_ASSET_OUT}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/clockmaker/assets
        PATTERN ".stamp" EXCLUDE PATTERN "icon" EXCLUDE)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/clockmaker.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size ${CM_ICON_SIZES})
  install(FILES ${CM_ICON_OUT}/clockmaker-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME clockmaker.png)
endforeach()
install(FILES ${CM_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

set(CPACK_PACKAGE_NAME clockmaker)
set(CPACK_PACKAGE_VENDOR "The Clockmaker's House developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "point-and-click room-escape game in a clockmaker's house")
set(CPACK_PACKAGE_CONTACT "The Clockmaker's House developers <clockmaker@localhost>")
set(CPACK_PACKAGE_INSTALL_DIRECTORY clockmaker)
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The package carries the program without its debugging symbols.
set(CPACK_STRIP_FILES TRUE)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The dependencies: exactly the shared libraries the program links, as
# dpkg-shlibdeps finds them.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "The player wakes in a clockmaker's house and must find the way out: seven rooms joined by arrows, close-ups to search, an inventory of things found, and thirteen puzzles whose clues all lie somewhere in the house. The game saves itself when left.")
include(CPack)

# Install rules and the Debian package.
#
# `cmake --install` puts the program in games/ (Debian keeps its games in
# /usr/games), its assets (the art, the sounds, the pages) in
# share/clockmaker/assets with links to the system's DejaVu fonts in its fonts/,
# the menu entry in share/applications, the AppStream data in share/metainfo,
# the manual page in share/man/man6, the copyright and changelog in
# share/doc/clockmaker and the icons in share/icons/hicolor. The program finds
# its assets from where it is installed, so any prefix works.
# packaging/make_deb.sh makes the Debian package from the same rules; its
# dependencies are worked out from the libraries the program links, plus the
# fonts' package.
include(GNUInstallDirs)

set(CLOCKMAKER_INSTALL_GAMESDIR games CACHE STRING "Where the program is installed, under the prefix")
set(CLOCKMAKER_MAINTAINER "The Clockmaker's House developers <developers@clockmakershouse.org>"
    CACHE STRING "The package's maintainer: a name and a mail address")
set(CLOCKMAKER_HOMEPAGE "https://clockmakershouse.org/"
    CACHE STRING "Where the web site is published: the package's homepage; the AppStream screenshots are under it")
# The AppStream id; the menu entry is named after it.
set(CM_APP_ID org.clockmakershouse.clockmaker)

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

# The files written from CHANGELOG.md and the templates in packaging/: the
# Debian changelog, the AppStream data and the manual page.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(CM_RELEASE_OUT ${CMAKE_BINARY_DIR}/release_files)
set(CM_RELEASE_FILES ${CM_RELEASE_OUT}/changelog.gz ${CM_RELEASE_OUT}/${CM_APP_ID}.metainfo.xml
                     ${CM_RELEASE_OUT}/clockmaker.6 ${CM_RELEASE_OUT}/clockmaker.6.gz)
file(GLOB CM_SCREENSHOTS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/docs/screenshots/*.png)
add_custom_command(
  OUTPUT ${CM_RELEASE_FILES}
  COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/packaging/release_files.py ${CM_RELEASE_OUT} ${CMAKE_SOURCE_DIR}
          ${PROJECT_VERSION} ${CLOCKMAKER_MAINTAINER} ${CLOCKMAKER_HOMEPAGE} ${CM_APP_ID}
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/release_files.py ${CMAKE_SOURCE_DIR}/packaging/clockmaker.metainfo.xml.in
          ${CMAKE_SOURCE_DIR}/packaging/clockmaker.6.in ${CMAKE_SOURCE_DIR}/CHANGELOG.md ${CM_SCREENSHOTS}
  COMMENT "Writing the changelog, the AppStream data and the manual page of ${PROJECT_VERSION}"
  VERBATIM)
add_custom_target(cm_release_files ALL DEPENDS ${CM_RELEASE_FILES})

install(TARGETS clockmaker RUNTIME DESTINATION ${CLOCKMAKER_INSTALL_GAMESDIR})
# A stripped program also loses the compiler's notes, as Debian's own packages do.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND ${CMAKE_STRIP} --remove-section=.comment --remove-section=.note
                            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CLOCKMAKER_INSTALL_GAMESDIR}/clockmaker\"
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()")
install(DIRECTORY ${CM_ASSET_OUT}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/clockmaker/assets
        PATTERN ".stamp" EXCLUDE PATTERN "icon" EXCLUDE PATTERN "fonts" EXCLUDE)
# The fonts are links to fonts-dejavu-core's files, relative where the fonts'
# folder is under the prefix (/usr), else absolute; and the menu entry runs
# the program where it is installed. Both are made as the install runs, for
# the prefix it installs into.
install(CODE "
  set(cm_fonts_to \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/clockmaker/assets/fonts\")
  string(FIND \"${CM_FONT_DIR}/\" \"\${CMAKE_INSTALL_PREFIX}/\" cm_under_prefix)
  set(cm_links \"${CMAKE_BINARY_DIR}/install_links/fonts\")
  file(REMOVE_RECURSE \"\${cm_links}\")
  file(MAKE_DIRECTORY \"\${cm_links}\")
  set(cm_link_files)
  foreach(f ${CM_FONTS})
    if(cm_under_prefix EQUAL 0)
      file(RELATIVE_PATH cm_target \"\${cm_fonts_to}\" \"${CM_FONT_DIR}/\${f}\")
    else()
      set(cm_target \"${CM_FONT_DIR}/\${f}\")
    endif()
    file(CREATE_LINK \"\${cm_target}\" \"\${cm_links}/\${f}\" SYMBOLIC)
    list(APPEND cm_link_files \"\${cm_links}/\${f}\")
  endforeach()
  file(INSTALL DESTINATION \"\${cm_fonts_to}\" TYPE FILE FILES \${cm_link_files})

  set(EXEC \"\${CMAKE_INSTALL_PREFIX}/${CLOCKMAKER_INSTALL_GAMESDIR}/clockmaker\")
  configure_file(\"${CMAKE_SOURCE_DIR}/packaging/clockmaker.desktop.in\"
                 \"${CMAKE_BINARY_DIR}/install_links/${CM_APP_ID}.desktop\" @ONLY)
  file(INSTALL DESTINATION \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\" TYPE FILE
       FILES \"${CMAKE_BINARY_DIR}/install_links/${CM_APP_ID}.desktop\")")
install(FILES ${CM_RELEASE_OUT}/${CM_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CM_RELEASE_OUT}/clockmaker.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${CM_RELEASE_OUT}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/clockmaker)
foreach(size ${CM_ICON_SIZES})
  install(FILES ${CM_ICON_OUT}/clockmaker-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME clockmaker.png)
endforeach()
install(FILES ${CM_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The Debian package's control file, less what packaging/make_deb.sh works out
# from what is installed (the size, the libraries' packages).
find_program(CM_DPKG dpkg)
if(CM_DPKG)
  execute_process(COMMAND ${CM_DPKG} --print-architecture OUTPUT_VARIABLE CM_DEB_ARCH OUTPUT_STRIP_TRAILING_WHITESPACE)
else()
  set(CM_DEB_ARCH unknown)
endif()
set(INSTALLED_SIZE @INSTALLED_SIZE@)
set(SHLIBS_DEPENDS @SHLIBS_DEPENDS@)
configure_file(${CMAKE_SOURCE_DIR}/packaging/control.in ${CMAKE_BINARY_DIR}/package/control.in @ONLY)

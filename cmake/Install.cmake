# The window icon baked from dist/pinata-pummel.svg, and `make install`: the binary in bin/, its assets in
# share/pinata-pummel/assets (where the installed binary looks for them), the desktop entry, the hicolor
# icons and the AppStream metainfo. PREFIX and DESTDIR are honoured as cmake --install does.

include(GNUInstallDirs)

set(PP_APP_ID com.zandrel.PinataPummel)
set(PP_ICON_SVG ${CMAKE_SOURCE_DIR}/dist/pinata-pummel.svg)
set(PP_ICON_SIZES 16 24 32 48 64 128 256 512)
set(BAKED_ICONS_DIR ${CMAKE_BINARY_DIR}/assets/icons)

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(BAKED_ICONS)
foreach(size IN LISTS PP_ICON_SIZES)
  set(png ${BAKED_ICONS_DIR}/pinata-pummel-${size}.png)
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${BAKED_ICONS_DIR}
    COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${PP_ICON_SVG}
    DEPENDS ${PP_ICON_SVG}
    COMMENT "Baking the icon at ${size}x${size}"
    VERBATIM)
  list(APPEND BAKED_ICONS ${png})
endforeach()
add_custom_target(icons DEPENDS ${BAKED_ICONS})
add_dependencies(pinata-pummel icons)

# The installed binary finds its assets by this path from its own folder.
set(PP_INSTALLED_ASSETS ${CMAKE_INSTALL_DATADIR}/pinata-pummel/assets)
file(RELATIVE_PATH PP_ASSETS_FROM_BINARY ${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}
     ${CMAKE_INSTALL_PREFIX}/${PP_INSTALLED_ASSETS})
set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/platform/AssetFolder.cpp APPEND PROPERTY COMPILE_DEFINITIONS
             PP_ASSETS_FROM_BINARY="${PP_ASSETS_FROM_BINARY}")

install(TARGETS pinata-pummel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/pictures DESTINATION ${PP_INSTALLED_ASSETS}
        FILES_MATCHING PATTERN "*.json" PATTERN "*.png")
install(DIRECTORY ${CMAKE_BINARY_DIR}/assets/sounds DESTINATION ${PP_INSTALLED_ASSETS}
        FILES_MATCHING PATTERN "*.ogg")
install(FILES ${BAKED_ICONS} DESTINATION ${PP_INSTALLED_ASSETS}/icons)
install(FILES dist/${PP_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES dist/${PP_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size IN LISTS PP_ICON_SIZES)
  install(FILES ${BAKED_ICONS_DIR}/pinata-pummel-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${PP_APP_ID}.png)
endforeach()
install(FILES ${PP_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${PP_APP_ID}.svg)

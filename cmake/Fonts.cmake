# The font baker and the baked fonts.
# fontbake renders the two fonts into the pictures Font_clip (font 0) and Font_text (font 1), baked like every
# other picture into ${CMAKE_BINARY_DIR}/assets/pictures, and writes the fonts file into the generated data
# folder, from where it is built into the binary. It runs again only when a font, the text table, the texture
# registry or the baker changed. FreeType links into fontbake, never into the game.

pkg_check_modules(FONTBAKE_LIBS REQUIRED IMPORTED_TARGET freetype2)

file(GLOB FONTBAKE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/fontbake/*.cpp)
add_executable(fontbake ${FONTBAKE_SOURCES} ${CMAKE_SOURCE_DIR}/tools/picbake/PngEncoder.cpp)
pp_build_tool(fontbake)
target_include_directories(fontbake PRIVATE ${CMAKE_SOURCE_DIR}/tools ${STB_INCLUDE_DIR})
target_link_libraries(fontbake PRIVATE PkgConfig::FONTBAKE_LIBS pugixml::pugixml nlohmann_json::nlohmann_json)

# A bold rounded display face for titles and buttons, a plain readable one for longer lines.
set(FONT_DISPLAY /usr/share/fonts/truetype/leckerli-one/LeckerliOne-Regular.ttf)
set(FONT_TEXT /usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf)

# EmbedData.cmake embeds this folder next to data/, its files winning.
set(GENERATED_DATA_DIR ${CMAKE_BINARY_DIR}/generated/data)
set(FONTS_FILE ${GENERATED_DATA_DIR}/fonts.xml)
set(BAKED_FONT_PICTURES ${BAKED_PICTURES_DIR}/Font_clip.json ${BAKED_PICTURES_DIR}/Font_text.json)
add_custom_command(
  OUTPUT ${FONTS_FILE} ${BAKED_FONT_PICTURES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${GENERATED_DATA_DIR} ${BAKED_PICTURES_DIR}
  COMMAND $<TARGET_FILE:fontbake>
          --texts ${CMAKE_SOURCE_DIR}/data/texts.txt --registry ${CMAKE_SOURCE_DIR}/data/greest.xml
          --pictures ${BAKED_PICTURES_DIR} --fonts-file ${FONTS_FILE}
          --font Font_clip=${FONT_DISPLAY}:0.09 --font Font_text=${FONT_TEXT}:0.08
  DEPENDS fontbake ${FONT_DISPLAY} ${FONT_TEXT} ${CMAKE_SOURCE_DIR}/data/texts.txt
          ${CMAKE_SOURCE_DIR}/data/greest.xml
  COMMENT "Baking fonts"
  VERBATIM)
add_custom_target(fonts DEPENDS ${FONTS_FILE} ${BAKED_FONT_PICTURES})
add_dependencies(pinata-pummel fonts)
add_custom_command(OUTPUT ${EMBEDDED_DATA} APPEND DEPENDS ${FONTS_FILE})

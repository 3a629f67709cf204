# The picture baker and the baked pictures.
# Every assets/pictures/<name>.svg becomes <name>.json and its PNG frames in ${CMAKE_BINARY_DIR}/assets/pictures,
# rebaked only when the SVG or picbake changed. The target `pictures` stands for all of them.
# picbake is a build tool: librsvg and cairo link into it, never into the game.

pkg_check_modules(PICBAKE_LIBS REQUIRED IMPORTED_TARGET librsvg-2.0 cairo)
find_package(Threads REQUIRED)

file(GLOB PICBAKE_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/picbake/*.cpp)
add_executable(picbake ${PICBAKE_SOURCES})
pp_build_tool(picbake)
target_include_directories(picbake PRIVATE ${STB_INCLUDE_DIR})
target_link_libraries(picbake PRIVATE PkgConfig::PICBAKE_LIBS pugixml::pugixml nlohmann_json::nlohmann_json
                                      Threads::Threads)

set(PICBAKE_COMMAND $<TARGET_FILE:picbake>)

set(BAKED_PICTURES_DIR ${CMAKE_BINARY_DIR}/assets/pictures)
file(GLOB PICTURE_SVGS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/pictures/*.svg)
set(BAKED_PICTURES)
foreach(svg IN LISTS PICTURE_SVGS)
  get_filename_component(picture ${svg} NAME_WLE)
  set(baked ${BAKED_PICTURES_DIR}/${picture}.json)
  add_custom_command(
    OUTPUT ${baked}
    COMMAND ${PICBAKE_COMMAND} --out ${BAKED_PICTURES_DIR} ${svg}
    DEPENDS ${svg} picbake
    COMMENT "Baking picture ${picture}"
    VERBATIM)
  list(APPEND BAKED_PICTURES ${baked})
endforeach()
add_custom_target(pictures DEPENDS ${BAKED_PICTURES})

# The unit tests bake their own fixture through picbake; wired once the whole tree is read, wherever this is included.
function(pp_wire_picbake_into_tests)
  if(TARGET unit_tests)
    add_dependencies(unit_tests picbake)
    target_compile_definitions(unit_tests PRIVATE PP_PICBAKE="$<TARGET_FILE:picbake>")
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL pp_wire_picbake_into_tests)

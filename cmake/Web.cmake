# The browser build (preset `web`, `make web`): the game as WebAssembly in build/web/ with its page, its
# script and its packed assets. Pictures, fonts and sounds are the ones the native build named by
# PP_NATIVE_BUILD baked (its tools run on this machine, not in the browser); sounds decode with stb_vorbis.
set(PP_NATIVE_BUILD ${CMAKE_SOURCE_DIR}/build/release CACHE PATH "The native build whose baked assets are packed")
include(cmake/WebDeps.cmake)

# Header-only libraries of the machine, each folder linked on its own so that no other host header is seen.
set(WEB_HOST_HEADERS ${CMAKE_BINARY_DIR}/host-headers)
file(MAKE_DIRECTORY ${WEB_HOST_HEADERS})
find_path(WEB_NLOHMANN_DIR nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
find_path(WEB_STB_DIR stb_vorbis.h PATHS /usr/include/stb NO_CMAKE_FIND_ROOT_PATH REQUIRED)
# The desktop web client is compiled but never asked: the page fetches instead.
find_path(WEB_CURL_DIR curl/curl.h PATHS /usr/include /usr/include/x86_64-linux-gnu /usr/include/aarch64-linux-gnu
          NO_CMAKE_FIND_ROOT_PATH REQUIRED)
file(CREATE_LINK ${WEB_NLOHMANN_DIR}/nlohmann ${WEB_HOST_HEADERS}/nlohmann SYMBOLIC)
file(CREATE_LINK ${WEB_CURL_DIR}/curl ${WEB_HOST_HEADERS}/curl SYMBOLIC)

set(WEB_ASSETS ${PP_NATIVE_BUILD}/assets)
set(WEB_FONTS_FILE ${PP_NATIVE_BUILD}/generated/data/fonts.xml)
if(NOT EXISTS ${WEB_FONTS_FILE} OR NOT IS_DIRECTORY ${WEB_ASSETS}/pictures)
  message(FATAL_ERROR "web: no baked assets in ${PP_NATIVE_BUILD}; build the native preset first (make web does)")
endif()

file(GLOB DATA_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
set(EMBEDDED_DATA ${CMAKE_BINARY_DIR}/generated/EmbeddedDataTable.cpp)
add_custom_command(
  OUTPUT ${EMBEDDED_DATA}
  COMMAND ${CMAKE_COMMAND} -DDATA_DIR=${CMAKE_SOURCE_DIR}/data -DGENERATED_DIR=${PP_NATIVE_BUILD}/generated/data
          -DOUTPUT=${EMBEDDED_DATA} -P ${CMAKE_SOURCE_DIR}/cmake/EmbedData.cmake
  DEPENDS ${DATA_FILES} ${WEB_FONTS_FILE} ${CMAKE_SOURCE_DIR}/cmake/EmbedData.cmake
  COMMENT "Embedding data files")

# The platform layer with the browser's home in place of the desktop's and the headless one's.
file(GLOB_RECURSE PLATFORM_SOURCES CONFIGURE_DEPENDS src/platform/*.cpp)
list(FILTER PLATFORM_SOURCES EXCLUDE REGEX "/platform/(headless/.*|sdl/SdlHost|sdl/WindowIcon|HostFactory|OggDecoderVorbisfile|AudioDecodeQueue)\\.cpp$")
file(GLOB_RECURSE GAME_SOURCES CONFIGURE_DEPENDS src/engine/*.cpp src/gameObjects/*.cpp)
file(GLOB TOP_SOURCES CONFIGURE_DEPENDS src/*.cpp)

set(WEB_COMPILE_OPTIONS -fexceptions -Wall -Wextra -Wpedantic
    "SHELL:-include ${CMAKE_SOURCE_DIR}/src/platform/web/LibcxxCompat.h")
add_library(pp_platform STATIC ${PLATFORM_SOURCES} ${EMBEDDED_DATA})
target_include_directories(pp_platform PUBLIC src ${WEB_HOST_HEADERS} PRIVATE ${WEB_STB_DIR})
target_compile_options(pp_platform PUBLIC ${WEB_COMPILE_OPTIONS})
target_compile_definitions(pp_platform PRIVATE PP_VERSION="${PROJECT_VERSION}" PP_ASSETS_FROM_BINARY="assets")
target_link_libraries(pp_platform PUBLIC web::SDL2)

add_library(pp_game STATIC ${GAME_SOURCES} ${TOP_SOURCES})
target_include_directories(pp_game PUBLIC src)
target_link_libraries(pp_game PUBLIC pp_platform web::pugixml)
include(cmake/ServiceIds.cmake)

set(WEB_OUT ${CMAKE_BINARY_DIR})
add_executable(pinata-pummel src/app/main.cpp)
set_target_properties(pinata-pummel PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${WEB_OUT})
target_link_libraries(pinata-pummel PRIVATE pp_game)
file(GLOB_RECURSE WEB_ASSET_FILES ${WEB_ASSETS}/*)
target_link_options(pinata-pummel PRIVATE
  -fexceptions -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=128MB -sMIN_WEBGL_VERSION=1 -sMAX_WEBGL_VERSION=1
  -sENVIRONMENT=web -sMINIFY_HTML=0 -sEXPORTED_RUNTIME_METHODS=ccall,UTF8ToString,stringToUTF8,lengthBytesUTF8
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free "--preload-file=${WEB_ASSETS}@/assets"
  "--js-library=${CMAKE_SOURCE_DIR}/web/library.js")
set_property(TARGET pinata-pummel APPEND PROPERTY LINK_DEPENDS ${WEB_ASSET_FILES} ${CMAKE_SOURCE_DIR}/web/library.js)

# The page and the test hook's page-side half, beside the script.
add_custom_command(TARGET pinata-pummel POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/web/index.html ${WEB_OUT}/index.html
  VERBATIM)

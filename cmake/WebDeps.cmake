# The libraries of the browser build, compiled from Debian's source packages with the emscripten toolchain
# into ${CMAKE_BINARY_DIR}/deps: SDL2 (window, input and audio on the page's canvas and WebAudio) and pugixml.
# Each is fetched, configured and built once; the imported targets web::SDL2 and web::pugixml stand for them.
include(ExternalProject)

set(WEB_DEPS_PREFIX ${CMAKE_BINARY_DIR}/deps)
set(WEB_DEP_ARGS -G Ninja -DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE} -DCMAKE_BUILD_TYPE=Release
                 -DCMAKE_INSTALL_PREFIX=${WEB_DEPS_PREFIX} -DCMAKE_INSTALL_LIBDIR=lib -DBUILD_SHARED_LIBS=OFF)

# web_dependency(NAME PACKAGE LIBRARY INCLUDE_DIR [cmake arguments...])
function(web_dependency name package library include_dir)
  ExternalProject_Add(web_${name}
    PREFIX ${CMAKE_BINARY_DIR}/deps-build/${name}
    DOWNLOAD_COMMAND ${CMAKE_SOURCE_DIR}/web/fetch-source ${package} <SOURCE_DIR>
    CMAKE_ARGS ${WEB_DEP_ARGS} ${ARGN}
    BUILD_BYPRODUCTS ${WEB_DEPS_PREFIX}/lib/${library}
    UPDATE_DISCONNECTED ON)
  file(MAKE_DIRECTORY ${WEB_DEPS_PREFIX}/${include_dir})
  add_library(web::${name} STATIC IMPORTED GLOBAL)
  set_target_properties(web::${name} PROPERTIES
    IMPORTED_LOCATION ${WEB_DEPS_PREFIX}/lib/${library}
    INTERFACE_INCLUDE_DIRECTORIES ${WEB_DEPS_PREFIX}/${include_dir})
  add_dependencies(web::${name} web_${name})
endfunction()

web_dependency(SDL2 libsdl2 libSDL2.a include/SDL2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF)
web_dependency(pugixml pugixml libpugixml.a include -DPUGIXML_BUILD_TESTS=OFF)

# The committed sounds and the tools that make them.
# Every assets/sounds/<name>.ogg is copied to ${CMAKE_BINARY_DIR}/assets/sounds next to the binary (target `sounds`).
# sfxsynth (effects from text recipes) and musicgen (note data to MIDI, and the cut of the rendered music) are
# offline content tools: `make sounds` runs them; the plain builds compile them so they stay sound; the game
# never links them.

set(INSTALLED_SOUNDS_DIR ${CMAKE_BINARY_DIR}/assets/sounds)
file(GLOB SOUND_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/sounds/*.ogg)
set(INSTALLED_SOUNDS)
foreach(ogg IN LISTS SOUND_FILES)
  get_filename_component(file ${ogg} NAME)
  add_custom_command(
    OUTPUT ${INSTALLED_SOUNDS_DIR}/${file}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${ogg} ${INSTALLED_SOUNDS_DIR}/${file}
    DEPENDS ${ogg}
    VERBATIM)
  list(APPEND INSTALLED_SOUNDS ${INSTALLED_SOUNDS_DIR}/${file})
endforeach()
add_custom_target(sounds DEPENDS ${INSTALLED_SOUNDS})

foreach(tool sfxsynth musicgen)
  file(GLOB ${tool}_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/${tool}/*.cpp)
  if(${tool}_SOURCES)
    add_executable(${tool} ${${tool}_SOURCES})
    pp_build_tool(${tool})
    # The sanitizer build only reruns the tests; compiling the tools once per tree is enough.
    if(PP_SANITIZE)
      set_target_properties(${tool} PROPERTIES EXCLUDE_FROM_ALL ON)
    endif()
    target_include_directories(${tool} PRIVATE ${CMAKE_SOURCE_DIR}/tools)
  endif()
endforeach()

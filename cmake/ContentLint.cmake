# The content checker: loads the data through the engine's readers and reports every inconsistency.
add_executable(contentlint tools/contentlint/main.cpp tools/contentlint/ContentLint.cpp tools/contentlint/GameContent.cpp)
target_include_directories(contentlint PRIVATE ${CMAKE_SOURCE_DIR}/tools)
target_link_libraries(contentlint PRIVATE pp_game)

add_test(NAME contentlint COMMAND contentlint --data-dir ${CMAKE_SOURCE_DIR}/data --source-dir ${CMAKE_SOURCE_DIR}/src)
set_tests_properties(contentlint PROPERTIES LABELS unit)

# The unit tests check the checker itself on small fixtures.
target_sources(unit_tests PRIVATE ${CMAKE_SOURCE_DIR}/tools/contentlint/ContentLint.cpp
                                  ${CMAKE_SOURCE_DIR}/tools/contentlint/GameContent.cpp)
target_include_directories(unit_tests PRIVATE ${CMAKE_SOURCE_DIR}/tools)

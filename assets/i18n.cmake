# The term table: checked at build time (every term in every language) and shipped into
# <asset folder>/i18n/. A gap fails the build with the file, line and term named.
set(MOONHOP_LANGUAGES
  ENGLISH,SPANISH,RUSSIAN,KOREAN,JAPANESE,FRENCH,PORTUGUESE,GERMAN,ITALIAN,HINDI,ARABIC,TURKISH,S_CHINESE,T_CHINESE)
set(terms_source ${CMAKE_CURRENT_LIST_DIR}/i18n/terms.csv)
set(terms_out ${MOONHOP_ASSET_DIR}/i18n/terms.csv)

add_executable(moonhop-term-check
  ${PROJECT_SOURCE_DIR}/engine/text/term_check_main.cpp ${PROJECT_SOURCE_DIR}/engine/text/csv.cpp)
target_include_directories(moonhop-term-check PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(moonhop-term-check PRIVATE moonhop_options)
# A build tool, not something the game ships: keep it out of the asset folder.
set_target_properties(moonhop-term-check PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tools)

add_custom_command(OUTPUT ${terms_out}
  COMMAND moonhop-term-check ${terms_source} ${MOONHOP_LANGUAGES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${MOONHOP_ASSET_DIR}/i18n
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${terms_source} ${terms_out}
  DEPENDS ${terms_source} moonhop-term-check
  COMMENT "Checking and shipping the term table")
add_custom_target(moonhop_terms ALL DEPENDS ${terms_out})
# Anything built on the engine (the game, the tests) finds the checked table in place.
add_dependencies(moonhop_engine moonhop_terms)

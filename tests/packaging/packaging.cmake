# What the installed game carries: its version, its release notes and its install tree.
set(here ${CMAKE_CURRENT_LIST_DIR})
add_test(NAME packaging.version_from_describe COMMAND ${CMAKE_COMMAND} -P ${here}/version_test.cmake)
add_test(NAME packaging.release_notes
  COMMAND bash ${here}/release_notes_test.sh ${MOONHOP_SYSTEM_PYTHON} ${PROJECT_SOURCE_DIR} ${PROJECT_VERSION})
add_test(NAME packaging.install_tree
  COMMAND bash ${here}/install_tree_test.sh ${CMAKE_COMMAND} ${CMAKE_BINARY_DIR} ${MOONHOP_VERSION})
set_tests_properties(packaging.install_tree PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;ALSOFT_DRIVERS=null")
add_test(NAME packaging.manual_covers_every_flag
  COMMAND bash ${here}/manual_test.sh ${CMAKE_BINARY_DIR}/bin ${PROJECT_SOURCE_DIR}/app/desktop/moonhop.6)

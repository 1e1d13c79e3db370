# The tuning file (prices, rewards, the wheel), shipped beside the archives and read at start,
# so a designer changes a number without a rebuild.
set(tuning_source ${CMAKE_CURRENT_LIST_DIR}/tuning/tuning.json)
set(tuning_out ${MOONHOP_ASSET_DIR}/tuning.json)
add_custom_command(OUTPUT ${tuning_out}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${tuning_source} ${tuning_out}
  DEPENDS ${tuning_source}
  COMMENT "Shipping the tuning file")
add_custom_target(moonhop_tuning ALL DEPENDS ${tuning_out})
add_dependencies(moonhop_engine moonhop_tuning)

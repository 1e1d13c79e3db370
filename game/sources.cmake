moonhop_add(aim_controls.cpp cloud_progress.cpp fader.cpp first_jump_tutorial.cpp pattern_group.cpp skin_data_asset.cpp toggle_objects.cpp)

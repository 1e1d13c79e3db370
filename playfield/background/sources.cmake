moonhop_add(background_scroll_down.cpp camera_rig.cpp stage_look.cpp stage_look_table.cpp)

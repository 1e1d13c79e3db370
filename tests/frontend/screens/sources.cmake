moonhop_add(screens_test.cpp hud_look_test.cpp screen_layout_test.cpp banner_clearance_test.cpp)

moonhop_add(splash_scene.cpp splash_builder.cpp logo_presentation.cpp publisher_bridge.cpp menu_ready_probe.cpp first_draw_ahead.cpp)

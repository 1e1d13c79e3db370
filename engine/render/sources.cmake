moonhop_add(display.cpp render_system.cpp)

moonhop_add(physics_demo.cpp text_demo.cpp ui_demo.cpp)

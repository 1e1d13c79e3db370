moonhop_add(frog.cpp frog_builder.cpp frog_look.cpp frog_touch.cpp)

moonhop_add(first_jump_tutorial.cpp)

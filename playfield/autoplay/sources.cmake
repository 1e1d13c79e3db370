moonhop_add(jump_planner.cpp)

moonhop_add(jump_planner_test.cpp)

moonhop_add(course_planner_test.cpp)

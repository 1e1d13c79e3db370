moonhop_add(course_planner.cpp stage_counters.cpp)

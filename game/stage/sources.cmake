moonhop_add(course_planner.cpp pattern_group.cpp pattern_template.cpp stage_counters.cpp)

moonhop_add(course_builder.cpp)

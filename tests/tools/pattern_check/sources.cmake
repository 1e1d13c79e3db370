moonhop_add(pattern_check_test.cpp)

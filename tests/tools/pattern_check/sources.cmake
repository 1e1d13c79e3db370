moonhop_add(pattern_check_test.cpp ../../../tools/pattern_check/pattern_checker.cpp)

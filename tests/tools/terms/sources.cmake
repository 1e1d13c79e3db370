moonhop_add(term_usage_test.cpp)

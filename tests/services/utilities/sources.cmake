moonhop_add(utilities_test.cpp)

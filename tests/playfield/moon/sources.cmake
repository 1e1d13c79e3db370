moonhop_add(moon_test.cpp)

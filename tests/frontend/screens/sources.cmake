moonhop_add(screens_test.cpp)

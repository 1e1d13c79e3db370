moonhop_add(frog_test.cpp)

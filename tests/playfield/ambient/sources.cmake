moonhop_add(fish_test.cpp)

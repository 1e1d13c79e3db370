moonhop_add(tuning_test.cpp)

moonhop_add(moonhop_save_test.cpp)

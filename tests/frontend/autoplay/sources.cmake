moonhop_add(stuck_frog_test.cpp)

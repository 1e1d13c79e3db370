moonhop_add(server_timer_test.cpp)

moonhop_add(server_timer.cpp)

moonhop_add(http_get.cpp wall_clock.cpp)

moonhop_add(http_get_test.cpp)

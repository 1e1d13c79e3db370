moonhop_add(utilities.cpp)

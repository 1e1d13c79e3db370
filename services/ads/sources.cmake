moonhop_add(external_functions.cpp)

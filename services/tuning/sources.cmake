moonhop_add(tuning.cpp)

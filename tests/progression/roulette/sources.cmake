moonhop_add(roulette_test.cpp)

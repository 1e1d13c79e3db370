moonhop_add(game_wiring_test.cpp)

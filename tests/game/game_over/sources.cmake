moonhop_add(game_over_test.cpp)

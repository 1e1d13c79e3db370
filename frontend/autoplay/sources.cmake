moonhop_add(auto_player.cpp pattern_play_test.cpp)

moonhop_add(auto_player.cpp control_tap.cpp pattern_play_test.cpp state_hash.cpp)

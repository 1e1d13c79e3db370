moonhop_add(proof_of_play_test.cpp)

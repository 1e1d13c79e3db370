moonhop_add(play_state_machine.cpp)

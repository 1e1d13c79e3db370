moonhop_add(play_options.cpp)

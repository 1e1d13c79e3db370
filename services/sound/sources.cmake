moonhop_add(sound_manager.cpp)

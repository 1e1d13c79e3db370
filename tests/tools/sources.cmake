moonhop_add(sound_clips_test.cpp)

moonhop_add(sound_manager_test.cpp sound_wave_test.cpp)

moonhop_add(audio_clip_test.cpp audio_silent_test.cpp audio_source_test.cpp audio_wave_test.cpp)

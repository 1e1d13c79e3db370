moonhop_add(audio_clip.cpp audio_device.cpp audio_listener.cpp audio_source.cpp audio_system.cpp)

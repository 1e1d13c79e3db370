moonhop_add(keys_hint.cpp play_controls.cpp)

moonhop_add(fader.cpp toggle_objects.cpp)

moonhop_add(fader_test.cpp toggle_objects_test.cpp)

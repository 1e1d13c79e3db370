moonhop_add(scripted_input_test.cpp)

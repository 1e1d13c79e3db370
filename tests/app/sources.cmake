moonhop_add(command_line_test.cpp binary_test.cpp)

moonhop_add(ui_shell_test.cpp)

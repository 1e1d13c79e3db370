moonhop_add(aim_controls_test.cpp)

moonhop_add(aim_controls.cpp)

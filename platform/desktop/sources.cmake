moonhop_add(desktop_vibrator.cpp)

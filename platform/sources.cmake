moonhop_add(vibrator.cpp)

moonhop_add(utilities.cpp vibrate.cpp)

moonhop_add(camera_follow.cpp)

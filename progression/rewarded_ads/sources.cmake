moonhop_add(progress_radial.cpp)

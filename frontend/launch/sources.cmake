moonhop_add(launch_options.cpp)

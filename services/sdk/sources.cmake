moonhop_add(sdk_manager_zarvo.cpp)

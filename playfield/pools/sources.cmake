moonhop_add(object_pool_manager.cpp)

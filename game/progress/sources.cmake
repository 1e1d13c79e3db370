moonhop_add(progress_store.cpp)

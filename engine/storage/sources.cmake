moonhop_add(atomic_file.cpp key_value_store.cpp)

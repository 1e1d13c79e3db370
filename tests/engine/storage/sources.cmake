moonhop_add(key_value_store_test.cpp)

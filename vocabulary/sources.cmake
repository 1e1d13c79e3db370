moonhop_add(enum_names.cpp)

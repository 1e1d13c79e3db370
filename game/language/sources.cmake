moonhop_add(language_setup.cpp)

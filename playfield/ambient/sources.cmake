moonhop_add(ambient_builder.cpp fish.cpp fish_generator.cpp)

moonhop_add(moon.cpp moon_builder.cpp ring_light.cpp)

moonhop_add(utilities.cpp vibrate.cpp resolution_particle.cpp)

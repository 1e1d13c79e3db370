moonhop_add(ui_roulette.cpp)

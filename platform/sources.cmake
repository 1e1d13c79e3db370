moonhop_add(ads_kit.cpp vibrator.cpp)

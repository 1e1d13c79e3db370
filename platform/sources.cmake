moonhop_add(ads_kit.cpp game_service.cpp vibrator.cpp)

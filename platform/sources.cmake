moonhop_add(ads_kit.cpp game_service.cpp host_activity.cpp vibrator.cpp)

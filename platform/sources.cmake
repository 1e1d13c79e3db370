moonhop_add(vibrator.cpp host_activity.cpp game_service.cpp)

moonhop_add(achievement_tracker.cpp)

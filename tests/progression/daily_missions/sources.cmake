moonhop_add(daily_missions_test.cpp)

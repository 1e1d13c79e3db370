moonhop_add(daily_reward.cpp)

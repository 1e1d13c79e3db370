moonhop_add(daily_reward_test.cpp)

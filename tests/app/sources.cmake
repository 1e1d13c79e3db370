moonhop_add(command_line_test.cpp binary_test.cpp daily_reward_binary_test.cpp required_assets_test.cpp)
moonhop_add(cloud_binary_test.cpp running_game_test.cpp analytics_run_test.cpp shop_binary_test.cpp
            reward_wheel_binary_test.cpp determinism_test.cpp
            daily_mission_binary_test.cpp play_any_way_binary_test.cpp)

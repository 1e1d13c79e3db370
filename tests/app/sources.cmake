moonhop_add(command_line_test.cpp binary_test.cpp required_assets_test.cpp)
moonhop_add(running_game_test.cpp)

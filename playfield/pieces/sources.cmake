moonhop_add(
  animation_playback_speed.cpp coin.cpp creeper.cpp death.cpp falling_object.cpp goal_line.cpp
  jumping_block.cpp moving_obstacle.cpp obstacle_move_forward_back.cpp obstacle_move_horizontal.cpp
  obstacle_rotate.cpp piece_support.cpp screen_edges.cpp wall.cpp)

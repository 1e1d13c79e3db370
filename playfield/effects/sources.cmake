moonhop_add(coin_move_builder.cpp coin_move_effect.cpp)

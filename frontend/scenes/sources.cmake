moonhop_add(scenes.cpp game_scene.cpp game_wiring.cpp)

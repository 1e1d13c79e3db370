moonhop_add(scenes/scenes.cpp scenes/game_scene.cpp splash/splash_scene.cpp)

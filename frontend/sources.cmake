moonhop_add(scenes/scenes.cpp scenes/game_scene.cpp splash/splash_scene.cpp splash/splash_builder.cpp splash/logo_presentation.cpp splash/publisher_bridge.cpp splash/menu_ready_probe.cpp)

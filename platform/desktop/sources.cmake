moonhop_add(desktop_ad_screen.cpp desktop_ads_kit.cpp desktop_game_service.cpp desktop_host_activity.cpp desktop_vibrator.cpp
            desktop_saved_games.cpp local_achievement_table.cpp tester_settings_file.cpp
            achievement_records_file.cpp saved_game_file.cpp)
# A browser has the phone's vibration call.
if(EMSCRIPTEN)
  moonhop_add(browser_vibrator.cpp)
endif()

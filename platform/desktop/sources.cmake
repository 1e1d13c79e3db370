moonhop_add(desktop_ad_screen.cpp desktop_ads_kit.cpp desktop_vibrator.cpp)

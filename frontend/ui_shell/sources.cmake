moonhop_add(
  built_in_resources.cpp
  daily_reward_popup.cpp
  roulette_popup.cpp
  ui_banner_panel.cpp
  ui_loading_circle.cpp
  ui_manager.cpp
)

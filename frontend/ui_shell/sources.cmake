moonhop_add(
  built_in_resources.cpp
  ui_banner_panel.cpp
  ui_loading_circle.cpp
  ui_manager.cpp
)

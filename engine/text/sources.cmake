moonhop_add(
  csv.cpp font_library.cpp localization.cpp localized_text.cpp script.cpp text_image.cpp text_renderer.cpp
  text_layout.cpp text_raster.cpp text_runs.cpp utf8.cpp)

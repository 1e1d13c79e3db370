moonhop_add(label_fitter.cpp rounded_rect.cpp safe_area_fitter.cpp screen_kit.cpp)

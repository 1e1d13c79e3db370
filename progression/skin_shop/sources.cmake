moonhop_add(scroll_rect_snap.cpp skin_info.cpp skin_order.cpp special_skin_display.cpp)

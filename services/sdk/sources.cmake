moonhop_add(event_type.cpp on_button_clicked_zarvo.cpp sdk_manager_zarvo.cpp startup_trace.cpp)

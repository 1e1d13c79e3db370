moonhop_add(button_test.cpp focus_navigator_test.cpp control_tap_test.cpp raycast_test.cpp scroll_view_test.cpp layout_test.cpp ui_text_test.cpp
            reading_order_test.cpp)

moonhop_add(app_pause_save_test.cpp back_key_test.cpp cloud_save_test.cpp tablet_layout_test.cpp)

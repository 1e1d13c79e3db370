moonhop_add(app_pause_save_test.cpp cloud_save_test.cpp)

moonhop_add(csv_test.cpp localization_test.cpp text_layout_test.cpp text_renderer_test.cpp text_runs_test.cpp term_check_test.cpp)

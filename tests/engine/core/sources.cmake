moonhop_add(frame_pacing_test.cpp lifecycle_test.cpp message_test.cpp routine_test.cpp singleton_signal_test.cpp random_test.cpp)

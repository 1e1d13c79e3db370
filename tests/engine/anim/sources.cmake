moonhop_add(animator_test.cpp ease_test.cpp skeleton_test.cpp tween_test.cpp)

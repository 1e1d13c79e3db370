moonhop_add(object_pool_test.cpp course_pieces_test.cpp movers_test.cpp pattern_pieces_test.cpp)

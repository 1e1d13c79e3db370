moonhop_bench(physics SOURCES ${CMAKE_CURRENT_LIST_DIR}/physics_bench.cpp DEPENDS moonhop_engine box2d::box2d)

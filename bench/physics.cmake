moonhop_bench(physics SOURCES ${CMAKE_CURRENT_LIST_DIR}/physics_bench.cpp DEPENDS moonhop_engine box2d::box2d)
moonhop_bench(physics_stubbed SOURCES ${CMAKE_CURRENT_LIST_DIR}/physics_bench.cpp
              ${CMAKE_CURRENT_LIST_DIR}/physics_stubbed_clock.cpp DEPENDS moonhop_engine box2d::box2d)
target_compile_definitions(bench_physics_stubbed PRIVATE MOONHOP_B2_CLOCK_STUBBED)

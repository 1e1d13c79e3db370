moonhop_bench(footprint SOURCES ${CMAKE_CURRENT_LIST_DIR}/footprint_bench.cpp DEPENDS moonhop_engine)

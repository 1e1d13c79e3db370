moonhop_bench(core SOURCES ${CMAKE_CURRENT_LIST_DIR}/core_bench.cpp DEPENDS moonhop_engine)

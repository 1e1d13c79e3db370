moonhop_bench(anim SOURCES ${CMAKE_CURRENT_LIST_DIR}/anim_bench.cpp DEPENDS moonhop_engine)

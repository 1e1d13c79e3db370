moonhop_bench(play SOURCES ${CMAKE_CURRENT_LIST_DIR}/play_bench.cpp DEPENDS moonhop_frontend)

moonhop_bench(nrbf SOURCES ${CMAKE_CURRENT_LIST_DIR}/nrbf_bench.cpp DEPENDS moonhop_game)

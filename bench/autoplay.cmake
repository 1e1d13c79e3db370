moonhop_bench(autoplay SOURCES ${CMAKE_CURRENT_LIST_DIR}/autoplay_bench.cpp DEPENDS moonhop_frontend)

moonhop_bench(render SOURCES ${CMAKE_CURRENT_LIST_DIR}/render_bench.cpp DEPENDS moonhop_frontend SDL2::SDL2)

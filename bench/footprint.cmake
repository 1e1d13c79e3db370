moonhop_bench(footprint SOURCES ${CMAKE_CURRENT_LIST_DIR}/footprint_bench.cpp DEPENDS moonhop_engine)
# The footprint's peer, a program of its own.
add_executable(bare_sdl_app ${CMAKE_CURRENT_LIST_DIR}/bare_sdl_app.cpp)
target_link_libraries(bare_sdl_app PRIVATE moonhop_options SDL2::SDL2)
add_dependencies(bench_footprint bare_sdl_app moonhop moonhop-save)

moonhop_add(render_fixture.cpp camera_test.cpp draw_test.cpp fan_fill_test.cpp particle_trail_test.cpp texture_test.cpp)

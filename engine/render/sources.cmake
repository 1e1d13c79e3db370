moonhop_add(
  blur_effect.cpp camera.cpp display.cpp fan_spans.cpp line_renderer.cpp min_max_curve.cpp particle_system.cpp
  render_system.cpp renderable.cpp sdl_render_context.cpp shape_renderer.cpp sprite_renderer.cpp
  texture.cpp trail_renderer.cpp)

moonhop_add(
  animator.cpp animator_controller.cpp animator_system.cpp ease.cpp skeleton.cpp skeleton_data.cpp
  sprite_lookup.cpp tween.cpp tween_system.cpp visual_binding.cpp)

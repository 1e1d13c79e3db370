moonhop_add(
  box_collider2d.cpp circle_collider2d.cpp collider.cpp edge_collider2d.cpp physics_contacts.cpp
  overlap_snapshot.cpp physics_queries.cpp physics_world.cpp polygon_collider2d.cpp rigidbody2d.cpp shape_builder.cpp)

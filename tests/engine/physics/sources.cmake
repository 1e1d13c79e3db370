moonhop_add(bodies_test.cpp contacts_test.cpp overlap_snapshot_test.cpp queries_shapes_test.cpp sync_test.cpp)

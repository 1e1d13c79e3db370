moonhop_add(layer_graph_test.cpp)

moonhop_add(pattern_group.cpp skin_data_asset.cpp)

moonhop_add(skin_data_asset.cpp)

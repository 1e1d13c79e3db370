moonhop_add(asset_archive_test.cpp)

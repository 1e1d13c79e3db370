moonhop_add(asset_archive.cpp sprite_atlas.cpp physfs_archive_reader.cpp)

moonhop_add(asset_archive.cpp sprite_atlas.cpp)
# Zips are read through PhysicsFS where it is installed; the web build reads them itself.
if(EMSCRIPTEN)
  moonhop_add(zip_archive_reader.cpp)
else()
  moonhop_add(physfs_archive_reader.cpp)
endif()

moonhop_add(wall_clock.cpp)
# libcurl where it is installed; the browser's own fetch in the web build.
if(EMSCRIPTEN)
  moonhop_add(http_get_fetch.cpp)
else()
  moonhop_add(http_get.cpp)
endif()

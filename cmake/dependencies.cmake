# Every third-party library, found the one way the offline machines allow: installed packages.
# Each carries the oldest version whose API the code uses, so an older system fails here, with
# the library named, rather than halfway through the build.
if(EMSCRIPTEN)
  include(${CMAKE_CURRENT_LIST_DIR}/web_dependencies.cmake)
  return()
endif()
find_package(PkgConfig REQUIRED)
find_package(SDL2 2.0.18 CONFIG REQUIRED)  # SDL_RenderGeometry
find_package(SDL2_image CONFIG REQUIRED)   # no version: Debian's version file is broken
pkg_check_modules(SDL2_IMAGE_VERSION REQUIRED QUIET SDL2_image>=2.0.0)  # IMG_SavePNG; checked by pkg-config
find_package(SDL2_ttf 2.20 CONFIG REQUIRED)  # TTF_SetFontScriptName, TTF_SetFontDirection
pkg_check_modules(FRIBIDI REQUIRED IMPORTED_TARGET fribidi>=1.0)  # bracket pairs in the embedding levels
find_package(box2d 2.4.1 CONFIG REQUIRED)  # user data as uintptr_t
pkg_check_modules(PHYSFS REQUIRED IMPORTED_TARGET physfs>=3.0)  # PHYSFS_getLastErrorCode, enumerate callbacks
find_package(OpenAL REQUIRED)  # the OpenAL 1.1 API alone; the device pause is looked up at run time
find_package(CURL 7.85 REQUIRED)  # CURLOPT_PROTOCOLS_STR
find_package(nlohmann_json 3.11 CONFIG REQUIRED)  # string_view keys in contains() and at()
find_package(date 3.0 CONFIG REQUIRED)  # the date::date target
# cpp-httplib: the project's own time server tool.
pkg_check_modules(HTTPLIB REQUIRED IMPORTED_TARGET cpp-httplib>=0.11)
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(SOX sox REQUIRED)

# The tests and benchmarks are built where their libraries are installed: `make run` installs
# only what the game needs, `make test` the test tools too.
if(MOONHOP_TESTS)
  find_package(GTest 1.10)  # GTEST_SKIP, INSTANTIATE_TEST_SUITE_P
  if(NOT GTest_FOUND)
    message(STATUS "Tests not built: no GoogleTest 1.10 or later (`make test` installs it)")
    set(MOONHOP_TESTS OFF)
  endif()
endif()
if(MOONHOP_BENCH)
  find_package(benchmark 1.7 CONFIG)
  if(NOT benchmark_FOUND)
    message(STATUS "Benchmarks not built: no Google Benchmark 1.7 or later (`make test` installs it)")
    set(MOONHOP_BENCH OFF)
  endif()
endif()

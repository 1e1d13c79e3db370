# The web build's libraries: built for WebAssembly by scripts/web/build_libs.sh into a prefix
# (MOONHOP_WEB_PREFIX), or provided by emscripten itself. The targets keep the desktop names,
# so the library graph reads the same on both.
set(MOONHOP_WEB_PREFIX "" CACHE PATH "The prefix of the libraries built for the web")
list(PREPEND CMAKE_FIND_ROOT_PATH ${MOONHOP_WEB_PREFIX})
list(PREPEND CMAKE_PREFIX_PATH ${MOONHOP_WEB_PREFIX})
set(ENV{PKG_CONFIG_LIBDIR} ${MOONHOP_WEB_PREFIX}/lib/pkgconfig)
set(ENV{PKG_CONFIG_SYSROOT_DIR} "")
find_package(PkgConfig REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
# SDL2_image decodes PNG with its built-in stb backend; its static config asks for libpng anyway.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(Threads REQUIRED)  # named by harfbuzz's config
find_package(SDL2_ttf CONFIG REQUIRED)
pkg_check_modules(FRIBIDI REQUIRED IMPORTED_TARGET fribidi)
pkg_check_modules(PHYSFS REQUIRED IMPORTED_TARGET physfs)
find_package(box2d 2.4 CONFIG REQUIRED)
find_package(nlohmann_json 3.11 CONFIG REQUIRED)

# Header-only or part of emscripten: OpenAL and HTTP are the browser's.
add_library(date::date INTERFACE IMPORTED)
target_include_directories(date::date INTERFACE ${MOONHOP_WEB_PREFIX}/include)
add_library(OpenAL::OpenAL INTERFACE IMPORTED)
target_link_options(OpenAL::OpenAL INTERFACE -lopenal)
add_library(CURL::libcurl INTERFACE IMPORTED)
target_link_options(CURL::libcurl INTERFACE -sFETCH=1)
# The static builds export their targets under -static names.
foreach(lib SDL2::SDL2 SDL2_image::SDL2_image SDL2_ttf::SDL2_ttf)
  if(NOT TARGET ${lib})
    add_library(${lib} ALIAS ${lib}-static)
  endif()
endforeach()

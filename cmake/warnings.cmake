# Warnings on everywhere; the simulation must give the same numbers on every compiler.
add_library(moonhop_options INTERFACE)
target_compile_options(moonhop_options INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align
  -Woverloaded-virtual -Wformat=2
  -ffp-contract=off)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  # g++ 12 reports false positives of these inside the standard library headers.
  target_compile_options(moonhop_options INTERFACE -Wno-maybe-uninitialized -Wno-dangling-reference)
endif()
if(EMSCRIPTEN)
  # Errors cross the frame loop as exceptions; coroutines hand over by tail calls.
  target_compile_options(moonhop_options INTERFACE -fexceptions -mtail-call)
  # Its libc++ has coroutines only under std::experimental (engine/core/coroutine.h), and the
  # compiler says at every co_await that it will stop looking there; it is the only one it has.
  target_compile_options(moonhop_options INTERFACE -Wno-deprecated-experimental-coroutine)
endif()
if(MOONHOP_WERROR)
  target_compile_options(moonhop_options INTERFACE -Werror)
endif()

# Adds the listed sources of a folder (relative to it) to a target.
function(moonhop_sources target)
  foreach(src IN LISTS ARGN)
    target_sources(${target} PRIVATE ${CMAKE_CURRENT_LIST_DIR}/${src})
  endforeach()
endfunction()

# One library per top-level folder. Each subfolder lists its sources explicitly in a
# sources.cmake (`moonhop_add(file.cpp ...)`), so layers can grow without touching this file.
macro(moonhop_add)
  foreach(src IN ITEMS ${ARGN})
    list(APPEND MOONHOP_FOLDER_SOURCES ${CMAKE_CURRENT_LIST_DIR}/${src})
  endforeach()
endmacro()

# One library per top-level folder (and one for the vocabulary and one for the desktop platform,
# which live in subfolders with a CMakeLists.txt of their own). Each subfolder lists its sources
# explicitly in a sources.cmake (`moonhop_add(file.cpp ...)`), so layers can grow without touching
# this file.
#
# A library sees only its own folder and the folders of the libraries it DEPENDS on: its include
# path is a folder of its own in the build tree holding one link to its source folder, so an
# include of a layer it may not use fails to compile. The edges are also recorded for the
# architecture test, which checks every source file (built or not) against them.
function(moonhop_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  set(MOONHOP_FOLDER_SOURCES)
  file(GLOB_RECURSE listings CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/sources.cmake)
  list(SORT listings)
  foreach(listing IN LISTS listings)
    # A subfolder with a CMakeLists.txt of its own builds its own library.
    get_filename_component(dir ${listing} DIRECTORY)
    set(owned_elsewhere OFF)
    while(NOT dir STREQUAL CMAKE_CURRENT_SOURCE_DIR)
      if(EXISTS ${dir}/CMakeLists.txt)
        set(owned_elsewhere ON)
      endif()
      get_filename_component(dir ${dir} DIRECTORY)
    endwhile()
    if(NOT owned_elsewhere)
      include(${listing})
    endif()
  endforeach()

  file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(view ${CMAKE_BINARY_DIR}/include_views/${name})
  get_filename_component(link_parent ${view}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${link_parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${view}/${folder} SYMBOLIC)
  string(REPLACE ";" " " deps "${ARG_DEPENDS}")
  set_property(GLOBAL APPEND PROPERTY MOONHOP_LAYERS "${name} ${folder} ${deps}")

  if(MOONHOP_FOLDER_SOURCES)
    add_library(${name} STATIC ${MOONHOP_FOLDER_SOURCES})
    target_include_directories(${name} PUBLIC ${view})
    target_link_libraries(${name} PUBLIC moonhop_options ${ARG_DEPENDS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${view})
    target_link_libraries(${name} INTERFACE ${ARG_DEPENDS})
  endif()
endfunction()

# Declares what one subfolder of a library may use among its sibling folders (names relative to
# the library's folder), for a library whose folders form layers of their own; the architecture
# test then holds every include between those folders to it.
function(moonhop_folder folder)
  cmake_parse_arguments(ARG "" "" "USES" ${ARGN})
  file(RELATIVE_PATH library ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(uses)
  foreach(use IN LISTS ARG_USES)
    list(APPEND uses ${library}/${use})
  endforeach()
  string(REPLACE ";" " " uses "${uses}")
  set_property(GLOBAL APPEND PROPERTY MOONHOP_FOLDERS "${library}/${folder} ${uses}")
endfunction()

# Writes the recorded layers (one line each: library, folder, the libraries it depends on) and
# the declared folders (one line each: folder, the sibling folders it may use) where the
# architecture test reads them.
function(moonhop_write_layers path)
  get_property(layers GLOBAL PROPERTY MOONHOP_LAYERS)
  list(JOIN layers "\n" text)
  file(CONFIGURE OUTPUT ${path} CONTENT "${text}\n")
  get_property(folders GLOBAL PROPERTY MOONHOP_FOLDERS)
  list(JOIN folders "\n" text)
  get_filename_component(dir ${path} DIRECTORY)
  file(CONFIGURE OUTPUT ${dir}/folders.txt CONTENT "${text}\n")
endfunction()

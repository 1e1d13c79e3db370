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

function(moonhop_library name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  set(MOONHOP_FOLDER_SOURCES)
  file(GLOB_RECURSE listings CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/sources.cmake)
  list(SORT listings)
  foreach(listing IN LISTS listings)
    include(${listing})
  endforeach()
  if(MOONHOP_FOLDER_SOURCES)
    add_library(${name} STATIC ${MOONHOP_FOLDER_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC moonhop_options ${ARG_DEPENDS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${ARG_DEPENDS})
  endif()
endfunction()

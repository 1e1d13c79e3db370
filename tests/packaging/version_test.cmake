# The build version from `git describe --long` output: a table of cases.
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/version.cmake)
set(cases
  "0.2.0|v0.2.0-0-g1a2b3c4|0.2.0"              # the release commit itself
  "0.2.0|v0.2.0-3-g1a2b3c4|0.2.0+3.g1a2b3c4"   # commits after the release
  "0.3.0|v0.2.0-0-g1a2b3c4|0.3.0+0.g1a2b3c4"   # the version moved on, not tagged yet
  "0.2.0|1a2b3c4|0.2.0+g1a2b3c4"               # no release tag reaches HEAD
  "0.2.0||0.2.0"                               # no checkout (a source tarball)
  "0.2.0|v0.2.0-3-g1a2b3c4-dirty|0.2.0"        # nothing it does not understand gets in
  "0.2.0|fatal: not a git repository|0.2.0")
set(failures 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 project_version)
  list(GET parts 1 describe)
  list(GET parts 2 expected)
  moonhop_version_from_describe(${project_version} "${describe}" got)
  if(NOT got STREQUAL expected)
    message(SEND_ERROR "${project_version} with \"${describe}\": got ${got}, expected ${expected}")
    math(EXPR failures "${failures} + 1")
  endif()
endforeach()
if(failures)
  message(FATAL_ERROR "${failures} case(s) failed")
endif()

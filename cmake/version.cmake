# The one version of a build: the project's version, and where the sources are a git checkout,
# how far HEAD is from its release tag (vX.Y.Z). It goes into `--version`, the analytics log,
# the web page and the Debian package, so every one of them names the same build.
#   0.2.0               HEAD is the commit tagged v0.2.0
#   0.2.0+3.g1a2b3c4    three commits after the tag v0.2.0
#   0.2.0+g1a2b3c4      no release tag reaches HEAD
# The result is a valid Debian upstream version (digits first; only letters, digits, '.' and '+').

# MOONHOP_VERSION from the project version and `git describe --long` output (empty: no checkout).
function(moonhop_version_from_describe project_version describe out)
  if(describe MATCHES "^v([0-9][0-9.]*)-([0-9]+)-(g[0-9a-f]+)$")
    if(CMAKE_MATCH_1 VERSION_EQUAL project_version AND CMAKE_MATCH_2 EQUAL 0)
      set(version ${project_version})
    else()
      set(version ${project_version}+${CMAKE_MATCH_2}.${CMAKE_MATCH_3})
    endif()
  elseif(describe MATCHES "^[0-9a-f]+$")
    set(version ${project_version}+g${describe})
  else()
    set(version ${project_version})
  endif()
  set(${out} ${version} PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE)
  return()  # included by the version test, for the function alone
endif()

find_package(Git QUIET)
set(describe "")
if(GIT_FOUND AND EXISTS ${PROJECT_SOURCE_DIR}/.git)
  execute_process(COMMAND ${GIT_EXECUTABLE} describe --tags --long --always --abbrev=7 --match "v[0-9]*"
                  WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE describe
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  # A new commit or checkout configures again, so the version never names an older commit.
  execute_process(COMMAND ${GIT_EXECUTABLE} symbolic-ref -q HEAD WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                  OUTPUT_VARIABLE branch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
  set(watched)
  foreach(ref HEAD ${branch} packed-refs)
    execute_process(COMMAND ${GIT_EXECUTABLE} rev-parse --path-format=absolute --git-path ${ref}
                    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} OUTPUT_VARIABLE ref_file
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(ref_file AND EXISTS ${ref_file})
      list(APPEND watched ${ref_file})
    endif()
  endforeach()
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${watched})
endif()
moonhop_version_from_describe(${PROJECT_VERSION} "${describe}" MOONHOP_VERSION)
message(STATUS "Moonhop version ${MOONHOP_VERSION}")

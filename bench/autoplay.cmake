moonhop_bench(autoplay SOURCES ${CMAKE_CURRENT_LIST_DIR}/autoplay_bench.cpp DEPENDS moonhop_frontend)

# The soak is a program of its own (not a bench_ binary): scripts/soak.sh runs it.
add_executable(soak ${CMAKE_CURRENT_LIST_DIR}/soak.cpp)
target_include_directories(soak PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(soak PRIVATE moonhop_options moonhop_frontend)
target_compile_definitions(soak PRIVATE MOONHOP_BIN_DIR="${CMAKE_BINARY_DIR}/bin")
# The binary's tests run it too (its command line).
if(TARGET app_tests)
  add_dependencies(app_tests soak)
endif()

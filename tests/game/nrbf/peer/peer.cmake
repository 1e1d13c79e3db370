# The .NET peer of the progress file, built with Mono's C# compiler when it is installed (Debian
# package mono-mcs). Two builds: the library name the game writes today, and an older build's
# name and version, whose files the game must read as well.
find_program(MOONHOP_MCS mcs)
if(NOT MOONHOP_MCS OR NOT TARGET game_tests)
  return()
endif()

set(peer_source ${CMAKE_CURRENT_LIST_DIR}/ProgressPeer.cs)
set(peer_dir ${CMAKE_BINARY_DIR}/bin/nrbf_peer)
set(peer_outputs)
foreach(build IN ITEMS "Moonhop:1.0.0.0" "MoonhopLegacy:2.3.0.0")
  string(REPLACE ":" ";" build ${build})
  list(GET build 0 library)
  list(GET build 1 version)
  set(version_file ${CMAKE_CURRENT_BINARY_DIR}/nrbf_peer/${library}_version.cs)
  # Written only when it changes, so a new configure does not rebuild the peer.
  file(CONFIGURE OUTPUT ${version_file} CONTENT "[assembly: System.Reflection.AssemblyVersion(\"${version}\")]\n")
  add_custom_command(
    OUTPUT ${peer_dir}/${library}.exe
    COMMAND ${CMAKE_COMMAND} -E make_directory ${peer_dir}
    COMMAND ${MOONHOP_MCS} -nologo -warnaserror+ -target:exe -out:${peer_dir}/${library}.exe ${peer_source} ${version_file}
    DEPENDS ${peer_source} ${version_file}
    COMMENT "Building the .NET progress-file peer ${library}.exe")
  list(APPEND peer_outputs ${peer_dir}/${library}.exe)
endforeach()
add_custom_target(nrbf_peer ALL DEPENDS ${peer_outputs})
add_dependencies(game_tests nrbf_peer)

# Packed archives of the read-only asset folder, under the names the game opens:
# assetbundle/images, materials, pattern/{easy,normal,hard,fever,start}, data, anim, logo.
# SVG art in art/<archive>/ is rasterised with rsvg-convert (its own size: 100 px = 1 world
# unit) and packed into atlas pages with an index (atlas.json); plain files of the archive's
# source folder go in unchanged. A folder with nothing in it yet gives a valid empty archive.
find_program(MOONHOP_RSVG rsvg-convert REQUIRED)
set(pack_script ${PROJECT_SOURCE_DIR}/tools/atlas_packer/pack_archive.cmake)
set(moonhop_archives)

function(moonhop_archive name)
  cmake_parse_arguments(ARG "" "ART;FILES;CHECKED" "" ${ARGN})
  string(REPLACE "/" "_" id ${name})
  set(stage ${CMAKE_BINARY_DIR}/content/${id})
  set(out ${MOONHOP_ASSET_DIR}/assetbundle/${name})
  set(rasters)
  set(deps ${pack_script} ${ARG_CHECKED})
  if(ARG_ART)
    file(GLOB svgs CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/${ARG_ART}/*.svg)
    list(SORT svgs)
    foreach(svg IN LISTS svgs)
      get_filename_component(stem ${svg} NAME_WE)
      set(png ${CMAKE_BINARY_DIR}/content/raster/${id}/${stem}.png)
      add_custom_command(OUTPUT ${png}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/content/raster/${id}
        COMMAND ${MOONHOP_RSVG} ${svg} -o ${png}
        DEPENDS ${svg}
        COMMENT "Rasterising art/${id}/${stem}.svg"
        VERBATIM)
      list(APPEND rasters ${png})
      list(APPEND deps ${png})
      if(EXISTS ${CMAKE_CURRENT_LIST_DIR}/${ARG_ART}/${stem}.pivot)
        configure_file(${CMAKE_CURRENT_LIST_DIR}/${ARG_ART}/${stem}.pivot
                       ${CMAKE_BINARY_DIR}/content/raster/${id}/${stem}.pivot COPYONLY)
      endif()
    endforeach()
  endif()
  set(plain "")
  if(ARG_FILES)
    set(plain ${CMAKE_CURRENT_LIST_DIR}/${ARG_FILES})
    file(GLOB_RECURSE plain_files CONFIGURE_DEPENDS ${plain}/*)
    list(APPEND deps ${plain_files})
  endif()
  string(REPLACE ";" "|" raster_arg "${rasters}")
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DSTAGE=${stage} -DPLAIN=${plain} -DRASTERS=${raster_arg}
            -DPACKER=$<TARGET_FILE:atlas_packer> -DOUT=${out} -P ${pack_script}
    DEPENDS ${deps} atlas_packer
    COMMENT "Packing assetbundle/${name}"
    VERBATIM)
  set(moonhop_archives ${moonhop_archives} ${out} PARENT_SCOPE)
endfunction()

moonhop_archive(images ART art/images)
moonhop_archive(materials FILES materials)
# Every pattern file is checked against the real piece types, on the course the shipped tuning
# file sets, before any pattern archive is packed; a problem fails the build with the file and
# the entry named.
set(pattern_pools easy normal hard fever start)
set(pattern_folders)
foreach(pool IN LISTS pattern_pools)
  list(APPEND pattern_folders ${CMAKE_CURRENT_LIST_DIR}/patterns/${pool})
endforeach()
file(GLOB pattern_files CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/patterns/*/*.json)
set(pattern_stamp ${CMAKE_BINARY_DIR}/content/patterns.checked)
add_custom_command(OUTPUT ${pattern_stamp}
  COMMAND $<TARGET_FILE:pattern_check> --tuning ${CMAKE_CURRENT_LIST_DIR}/tuning/tuning.json ${pattern_folders}
  COMMAND ${CMAKE_COMMAND} -E touch ${pattern_stamp}
  DEPENDS ${pattern_files} ${CMAKE_CURRENT_LIST_DIR}/tuning/tuning.json pattern_check
  COMMENT "Checking the obstacle patterns"
  VERBATIM)
foreach(pool IN LISTS pattern_pools)
  moonhop_archive(pattern/${pool} FILES patterns/${pool} CHECKED ${pattern_stamp})
endforeach()
moonhop_archive(data FILES data)
moonhop_archive(anim FILES anim)
moonhop_archive(logo ART art/logo FILES logo)
add_custom_target(moonhop_archives ALL DEPENDS ${moonhop_archives})

# Fonts: one Noto file per group of scripts, copied from the system's Noto families into
# <asset folder>/fonts/. The CJK collection holds all four regional faces, cut down (with
# fonttools, tools/font_subset) to the characters of the term table: 1.5 MB instead of 19.5.
# A term whose character the cut font lacks fails the build.
# Debian's interpreter, which has Debian's fonttools (another python3 on the PATH may not).
find_program(MOONHOP_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(MOONHOP_CJK_SUBSET ${PROJECT_SOURCE_DIR}/tools/font_subset/subset_cjk.py)
set(MOONHOP_FONT_SOURCES
  /usr/share/fonts/truetype/noto/NotoSans-Regular.ttf
  /usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf
  /usr/share/fonts/truetype/noto/NotoSansDevanagari-Regular.ttf
  /usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc)
set(font_outputs)
foreach(font IN LISTS MOONHOP_FONT_SOURCES)
  get_filename_component(font_name ${font} NAME)
  if(NOT EXISTS ${font})
    message(WARNING "Font ${font} is missing (install the Noto font packages); its scripts will fall back at run time")
    continue()
  endif()
  set(out ${MOONHOP_ASSET_DIR}/fonts/${font_name})
  if(font_name MATCHES "CJK")
    set(terms ${CMAKE_CURRENT_LIST_DIR}/i18n/terms.csv)
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${MOONHOP_ASSET_DIR}/fonts
      COMMAND ${MOONHOP_SYSTEM_PYTHON} ${MOONHOP_CJK_SUBSET} ${font} ${terms} ${out}
      DEPENDS ${font} ${terms} ${MOONHOP_CJK_SUBSET}
      COMMENT "Cutting font ${font_name} down to the term table's characters")
  else()
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${MOONHOP_ASSET_DIR}/fonts
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${font} ${out}
      DEPENDS ${font}
      COMMENT "Shipping font ${font_name}")
  endif()
  list(APPEND font_outputs ${out})
endforeach()
add_custom_target(moonhop_fonts ALL DEPENDS ${font_outputs})
# Anything built on the engine (the game, the tests) finds its fonts in place.
add_dependencies(moonhop_engine moonhop_fonts)

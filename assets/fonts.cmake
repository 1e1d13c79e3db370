# Fonts: one Noto file per group of scripts, copied from the system's Noto families into
# <asset folder>/fonts/. The CJK collection is large, so it is shipped once and holds all
# four regional faces.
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
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${MOONHOP_ASSET_DIR}/fonts
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${font} ${out}
    DEPENDS ${font}
    COMMENT "Shipping font ${font_name}")
  list(APPEND font_outputs ${out})
endforeach()
add_custom_target(moonhop_fonts ALL DEPENDS ${font_outputs})
# Anything built on the engine (the game, the tests) finds its fonts in place.
add_dependencies(moonhop_engine moonhop_fonts)

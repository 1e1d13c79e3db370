# The icon, drawn from the frog's head on a square page (menus and the window expect square
# icons): one PNG for each size of the hicolor theme, and the 256-pixel one beside the other
# assets too, where the window takes its icon from.
set(head_svg ${PROJECT_SOURCE_DIR}/assets/art/images/frog_00_head.svg)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${head_svg})
file(READ ${head_svg} head)
if(NOT head MATCHES "<svg [^>]*width=\"([0-9]+)\" height=\"([0-9]+)\" viewBox=\"0 0 ([0-9]+) ([0-9]+)\"")
  message(FATAL_ERROR "${head_svg}: the icon needs a whole-number width, height and viewBox from 0 0")
endif()
set(w ${CMAKE_MATCH_1})
set(h ${CMAKE_MATCH_2})
if(w GREATER h)
  set(side ${w})
else()
  set(side ${h})
endif()
math(EXPR left "(${w} - ${side}) / 2")
math(EXPR top "(${h} - ${side}) / 2")
string(REPLACE "width=\"${w}\" height=\"${h}\" viewBox=\"0 0 ${w} ${h}\""
       "width=\"${side}\" height=\"${side}\" viewBox=\"${left} ${top} ${side} ${side}\"" head "${head}")
set(icon_svg ${CMAKE_BINARY_DIR}/icons/moonhop.svg)
# Written through a copy that changes only with the art, so a configure redraws no icon.
file(WRITE ${icon_svg}.new "${head}")
configure_file(${icon_svg}.new ${icon_svg} COPYONLY)

set(icons)
foreach(size 16 24 32 48 64 128 256)
  set(icon ${CMAKE_BINARY_DIR}/icons/${size}/moonhop.png)
  add_custom_command(OUTPUT ${icon}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/icons/${size}
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} ${icon_svg} -o ${icon}
    DEPENDS ${icon_svg} VERBATIM)
  list(APPEND icons ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
set(window_icon ${MOONHOP_ASSET_DIR}/moonhop.png)
add_custom_command(OUTPUT ${window_icon}
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_BINARY_DIR}/icons/256/moonhop.png ${window_icon}
  DEPENDS ${CMAKE_BINARY_DIR}/icons/256/moonhop.png VERBATIM)
add_custom_target(moonhop_icon ALL DEPENDS ${icons} ${window_icon})
install(FILES ${window_icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/moonhop)

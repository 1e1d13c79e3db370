# The manual page moonhop(6), compressed as Debian keeps manual pages; the two tools' names
# lead to the same page, which covers them too.
set(manual ${CMAKE_BINARY_DIR}/man/moonhop.6.gz)
add_custom_command(OUTPUT ${manual}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
  COMMAND sh -c "gzip -9nc \"$1\" > \"$2\"" gzip ${CMAKE_CURRENT_LIST_DIR}/moonhop.6 ${manual}
  DEPENDS ${CMAKE_CURRENT_LIST_DIR}/moonhop.6 VERBATIM)
add_custom_target(moonhop_manual ALL DEPENDS ${manual})
install(FILES ${manual} DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
foreach(tool moonhop-save moonhop-timeserver)
  install(CODE "file(CREATE_LINK moonhop.6.gz \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_MANDIR}/man6/${tool}.6.gz\" SYMBOLIC)")
endforeach()

# The Debian package, moonhop_VERSION_ARCH.deb, made by CPack from the install tree (`make deb`,
# with the package preset: no tests, the binaries in /usr/games as Debian keeps games): the game,
# the documents Debian asks of every package, and the shared libraries it links, computed from
# the binaries by dpkg-shlibdeps.
include(GNUInstallDirs)
set(MOONHOP_MAINTAINER "The Moonhop developers <developers@moonhop.invalid>"
    CACHE STRING "The package's maintainer: a name and a mail address")

# The player's tools beside the game.
install(TARGETS moonhop-save moonhop-timeserver RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The releases of CHANGELOG.md, as the metainfo's release list and as Debian's change log.
find_program(MOONHOP_SYSTEM_PYTHON python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(release_notes ${PROJECT_SOURCE_DIR}/tools/release_notes/release_notes.py)
set(changelog ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
set(metainfo_in ${PROJECT_SOURCE_DIR}/app/desktop/org.moonhop.Moonhop.metainfo.xml.in)
set(metainfo ${CMAKE_BINARY_DIR}/desktop/org.moonhop.Moonhop.metainfo.xml)
set(debian_changelog ${CMAKE_BINARY_DIR}/desktop/changelog.gz)
add_custom_command(OUTPUT ${metainfo}
  COMMAND ${MOONHOP_SYSTEM_PYTHON} ${release_notes} metainfo ${changelog} ${metainfo_in} ${metainfo}
  DEPENDS ${release_notes} ${changelog} ${metainfo_in} VERBATIM)
add_custom_command(OUTPUT ${debian_changelog}
  COMMAND ${MOONHOP_SYSTEM_PYTHON} ${release_notes} debian ${changelog} ${MOONHOP_MAINTAINER}
          ${CMAKE_BINARY_DIR}/desktop/changelog
  COMMAND gzip -9nf ${CMAKE_BINARY_DIR}/desktop/changelog
  DEPENDS ${release_notes} ${changelog} VERBATIM)
add_custom_target(moonhop_release_notes ALL DEPENDS ${metainfo} ${debian_changelog})
install(FILES ${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${debian_changelog} ${PROJECT_SOURCE_DIR}/app/desktop/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/moonhop)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME moonhop)
set(CPACK_PACKAGE_VERSION ${MOONHOP_VERSION})
set(CPACK_PACKAGE_VENDOR "The Moonhop developers")
set(CPACK_PACKAGE_CONTACT ${MOONHOP_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "one-touch climbing game: a frog jumps to the moon")
set(CPACK_PACKAGE_DESCRIPTION "A frog climbs a tall course of hand-made obstacle patterns: touch to
slow the world to a crawl, drag back like a slingshot and release to jump. It
bounces off walls, is thrown by springy blocks, collects coins and at the top
of every stage flies into the moon. Around the climb: a skin shop, a seven-day
reward, daily missions, a reward wheel, achievements and fourteen languages.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# The folders the install makes are 0755 whatever the umask of the one who builds.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
    GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The symbols name an older libcurl than the game needs: it restricts a request's protocols with
# an option 7.85 brought, which an older library would refuse.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libcurl4 (>= 7.85.0)")
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS OFF)
include(CPack)

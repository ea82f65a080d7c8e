# `cmake --install <build> --prefix P` and `cpack -G DEB`: the game as a player installs it.
#   P/bin/korvane, korvane-save, korvane-levels
#   P/share/korvane/            the data the game reads (engine/platform/DataLocation.h finds it
#                               beside the program), with the clips this build made in audio/
#   P/share/applications/korvane.desktop, P/share/icons/hicolor/*/apps/korvane.{png,svg}
#   P/share/man/man6/*.6.gz     made from each program's own usage text
#   P/share/doc/korvane/        copyright and changelog
# The .deb has the same with prefix /usr, but the programs in /usr/games and links to them in /usr/bin
# (packaging/DebLayout.cmake).
# Everything generated is installed from the build; nothing is remade on the player's machine.
# The install step does not build: build the target install-parts first (./package does both).
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)
set(KORVANE_SHARE share/korvane)

install(TARGETS korvane korvane-save korvane-levels RUNTIME DESTINATION bin)

# The recipes in data/audio stay in the source: the build's clips and their table go instead.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${KORVANE_SHARE} PATTERN audio EXCLUDE)
get_target_property(korvane_audio_dir korvane_audio_assets KORVANE_AUDIO_DIR)
install(DIRECTORY ${korvane_audio_dir}/ DESTINATION ${KORVANE_SHARE}/audio FILES_MATCHING PATTERN "*.wav" PATTERN "clips.json")

install(FILES ${PROJECT_SOURCE_DIR}/packaging/korvane.desktop DESTINATION share/applications)
install(DIRECTORY ${KORVANE_ICON_DIR}/hicolor DESTINATION share/icons)

set(man_dir ${CMAKE_BINARY_DIR}/man)
set(man_pages "")
foreach(entry "korvane|--help|a 2D side-view shooter|${PROJECT_SOURCE_DIR}/packaging/korvane.roff"
              "korvane-save||look into and write Korvane save files|"
              "korvane-levels||check Korvane level files as the game reads them|")
  string(REPLACE "|" ";" fields "${entry}")
  list(GET fields 0 program)
  list(GET fields 1 args)
  list(GET fields 2 summary)
  list(GET fields 3 extra)
  set(page ${man_dir}/${program}.6.gz)
  add_custom_command(OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${man_dir}
    COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${program}> -DARGS=${args} -DNAME=${program}
            "-DSUMMARY=${summary}" -DVERSION=${PROJECT_VERSION} -DEXTRA=${extra} -DOUT=${page}
            -P ${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake
    DEPENDS ${program} ${PROJECT_SOURCE_DIR}/cmake/ManPage.cmake ${extra}
    COMMENT "Writing the manual page of ${program}" VERBATIM)
  list(APPEND man_pages ${page})
endforeach()
add_custom_target(korvane_man_pages ALL DEPENDS ${man_pages})
install(FILES ${man_pages} DESTINATION share/man/man6)

# Debian wants a copyright file and a compressed changelog in the package's doc folder.
configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
set(changelog ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${changelog}
  COMMAND gzip -9nkf ${CMAKE_BINARY_DIR}/packaging/changelog
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog VERBATIM)
add_custom_target(korvane_changelog ALL DEPENDS ${changelog})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright ${changelog} DESTINATION share/doc/korvane)

# Everything the install takes from the build, without the tests and benchmarks:
#   cmake --build <build> --target install-parts && cmake --install <build> --prefix P
add_custom_target(install-parts)
add_dependencies(install-parts korvane korvane-save korvane-levels korvane_audio_assets korvane_app_icon
                 korvane_man_pages korvane_changelog)

# ---- The Debian package ----
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvane)
set(CPACK_PACKAGE_VENDOR "The Korvane developers")
set(KORVANE_PACKAGE_MAINTAINER "The Korvane developers <developers@korvane.invalid>" CACHE STRING
    "Maintainer field of the Debian package")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${KORVANE_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "2D side-view shooter with ricochet puzzles")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "The hero runs through scripted levels; when enemies appear, time slows down,
his aim sweeps across them and a tap fires. Bullets ricochet off metal, tanks
explode, weights fall and hostages must live. A challenge mode of one-screen
ricochet puzzles and an economy of gold, weapons and skins sit around them.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries' packages come from the binaries (SDL2, SDL2_ttf, Box2D, libcurl, ...); the
# fonts are opened by path, so they are named here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/DebLayout.cmake)
set(CPACK_STRIP_FILES ON)
# Debian's own permissions: no group-writable folders.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)

# Run by cpack after the install into its staging folder: Debian keeps games and their tools in
# /usr/games. /usr/games is not on root's PATH, so /usr/bin keeps a link to each. The game still finds
# its data one folder up from its real path, in /usr/share/korvane.
set(root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
file(GLOB programs "${root}/bin/*")
file(MAKE_DIRECTORY "${root}/games")
foreach(program ${programs})
  get_filename_component(name "${program}" NAME)
  file(RENAME "${program}" "${root}/games/${name}")
  file(CREATE_LINK "../games/${name}" "${program}" SYMBOLIC)
endforeach()

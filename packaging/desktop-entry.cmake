# Run by `cmake --install` (and by cpack): writes the desktop entry with the absolute
# paths of this install, so that the menu starts the game in its data folder
# whichever prefix the install went to.
# Expects TESSERA_APP_ID, TESSERA_BINDIR, TESSERA_DATA_DIR, TESSERA_APPLICATIONS_DIR,
# TESSERA_DESKTOP_TEMPLATE and TESSERA_DESKTOP_STAGING to be set.

foreach(dir BINDIR DATA_DIR APPLICATIONS_DIR)
  cmake_path(ABSOLUTE_PATH TESSERA_${dir} BASE_DIRECTORY "${CMAKE_INSTALL_PREFIX}"
             NORMALIZE OUTPUT_VARIABLE full_${dir})
endforeach()

set(TESSERA_EXEC "${full_BINDIR}/tessera")
set(TESSERA_PATH "${full_DATA_DIR}")

# One staging file per destination, so that installs into several prefixes at once
# (parallel tests) never share it.
string(MD5 destination_key "$ENV{DESTDIR}${full_APPLICATIONS_DIR}")
set(staged "${TESSERA_DESKTOP_STAGING}/${destination_key}/${TESSERA_APP_ID}.desktop")
configure_file("${TESSERA_DESKTOP_TEMPLATE}" "${staged}" @ONLY)
file(INSTALL DESTINATION "${full_APPLICATIONS_DIR}" TYPE FILE FILES "${staged}")

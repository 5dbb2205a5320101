# The Debian package: `cpack -G DEB` in a release build (see the release
# presets) makes orolune_VERSION_ARCH.deb from the install rules, with
# stripped binaries and the library dependencies that dpkg-shlibdeps finds.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orolune)
set(CPACK_PACKAGE_VENDOR "The Orolune developers")
set(CPACK_PACKAGE_CONTACT "The Orolune developers <orolune@example.org>")
string(REGEX REPLACE "-[0-9]+$" "" CPACK_PACKAGE_VERSION ${OROLUNE_PACKAGE_VERSION})
string(REGEX REPLACE "^.*-" "" CPACK_DEBIAN_PACKAGE_RELEASE ${OROLUNE_PACKAGE_VERSION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_PACKAGE_SECTION sound)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "hear terrain as a melody")
set(CPACK_PACKAGE_DESCRIPTION
    "Orolune shows a map painted from a grid of altitudes. Drag across the map
to choose a region: the map zooms to it, the altitudes along the region's
diagonal are drawn as bars, and sixteen samples of that profile become sixteen
notes of the C-major scale, looped through a General MIDI synthesizer in the
instrument picked from a list of the 128 General MIDI sounds. A five-line
staff shows the notes.

The launcher orolune starts the program on a map of the main islands of
Japan, one of the built-in maps that ship converted with it (the Japanese
Alps and New Zealand are the others). The converter orolune-terrain makes a
map of any other place from an elevation raster that GDAL reads.")

# Libraries that the linker sees come from dpkg-shlibdeps; these are what the
# program needs at run time without linking it:
set(orolune_runtime_depends
    # the General MIDI SoundFont that the engine's synthesizer plays
    "fluid-soundfont-gm | sf2-soundfont-gm"
    # the Japanese gothic font that the window's texts ask for
    fonts-ipafont-gothic
    # Qt's platform plugins (X11, Wayland), only recommended by Qt's GUI library
    qt6-qpa-plugins)
# The built-in terrains ship converted: no data package is needed.
list(JOIN orolune_runtime_depends ", " CPACK_DEBIAN_PACKAGE_DEPENDS)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)

# The Debian package: cpack -G DEB in the release build gives
# kilnwise_<version>_<arch>.deb with the programs, their manual pages, and
# for each window program its desktop entry, AppStream metainfo and icons.

set(CPACK_PACKAGE_NAME kilnwise)
set(CPACK_PACKAGE_VENDOR "The Kilnwise developers")
set(CPACK_PACKAGE_CONTACT "The Kilnwise developers <developers@kilnwise.example.org>")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://kilnwise.example.org")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "carbon potential calculator for heat treaters")
set(CPACK_PACKAGE_DESCRIPTION [[
Kilnwise computes the carbon potential of a carburising or hardening
furnace atmosphere from an oxygen-probe reading: the probe voltage in
millivolts, the furnace temperature in degrees Celsius, the CO partial
pressure of the carrier gas and an optional correction for one alloying
element of the steel. Heat treaters use it to check and set the carbon
level of the atmosphere, so that parts come out with the intended case.

The window recomputes the result on every keystroke, in 80-bit extended
precision, and shows it with 15 significant digits. The companion command
kilnwise-calc gives the same figures on the command line, adds them to
every row of a CSV furnace log, finds the probe voltage for a target carbon
potential, and prints tables and SVG charts of the model.

Kilnwise Workbench (kilnwise-workbench) brings those tools into a window:
it processes a furnace log with progress and a summary of failed rows,
charts the carbon potential, temperature and soot limit over time, follows
a log as it grows, and has setpoint, calibration, cross-check and oxygen
panels with a chart of the probe model.]])
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})

set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The file name carries the full four-part version.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${CPACK_PACKAGE_HOMEPAGE_URL}")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)

# Debian's own documents (copyright, changelogs) and compressed manual
# pages go into the staged tree only, so that a plain cmake --install
# keeps its files as they are in the source tree.
set(CPACK_KILNWISE_SOURCE_DIR "${PROJECT_SOURCE_DIR}")
set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/KilnwiseDebianStaging.cmake")

include(CPack)

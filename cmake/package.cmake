# SPDX-License-Identifier: GPL-3.0-or-later
# `make package`: a Debian package of what cmake/install.cmake installs,
# tavro_<version>_<arch>.deb, its dependencies read from the shared libraries
# the programs link.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Tavro authors")
set(CPACK_PACKAGE_CONTACT ${TAVRO_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Sun orientation and sunspot positions for solar observers")
set(CPACK_PACKAGE_DESCRIPTION
"Tavro is for solar observers who project the Sun onto a card and measure
sunspots on it. For any instant and place it gives the Sun's orientation
(B0, L0 and P), its apparent diameter and Carrington rotation. From a
spot's position on the card it gives the spot's heliographic latitude,
longitude and foreshortening-corrected area, draws the disk with a
heliographic grid, follows the spot with the Sun's rotation, and keeps a
plain-text observation log.

The command-line companion tavro-cli prints the same values, writes yearly
data files from a precise ephemeris and reduces a CSV file of measurements
to log lines.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${TAVRO_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window asks for this font by name; others serve when it is missing.
# Qt reads TIFF pictures through a plugin of its extra image formats, which
# no linked library names.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2, qt6-image-formats-plugins")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

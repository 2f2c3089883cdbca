# The Debian package: cpack (or script/package) writes avix_VERSION_ARCH.deb into build/package/.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME avix)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "the Avix developers <avix@example.org>")
set(CPACK_PACKAGE_VENDOR "the Avix developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "S-O-S letter game for one or two players")
set(CPACK_PACKAGE_DESCRIPTION
    "Players take turns putting S or O on the empty squares of a grid. Every
S-O-S line that a placement completes scores a match, is drawn in the
player's colour and gives that player another turn. One side can be played
by the computer, from a level that gives up easily to an Expert that plans
ahead; the ten best results are kept in a high score list.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/package)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${AVIX_HOME_PAGE})
# The libraries the program links are found by dpkg-shlibdeps (Debian package dpkg-dev).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# Network games are found on the local network through the Avahi daemon; without it a host's
# address is typed instead.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS avahi-daemon)
include(CPack)

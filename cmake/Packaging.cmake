# The Debian package, built by CPack from the install rules (scripts/package).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zarvog)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR Zarvo)
set(CPACK_PACKAGE_CONTACT "${ZARVO_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "program and watch Zarvo G GSM/GPRS alarm communicators")

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ZARVO_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION electronics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${ZARVO_HOMEPAGE}")
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# CPack writes the summary as the first line of the description itself.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "ZarvoG is the desktop tool with which alarm installers program and watch
the Zarvo G, a GSM/GPRS alarm communicator. The installer keeps a card file
of clients, one card per installed device, holding that device's whole
programming. From a card the tool connects to the device over USB (a serial
port) or over GPRS (the device connects in over TCP), writes the card's
programming into the device or reads it back, shows the device's live
status, and downloads, shows, prints and clears its event log.
.
The user interface is in Greek. The package also holds zarvo-sim, the
device in software, for trying the tool without a device.")
# The libraries come from dpkg-shlibdeps; what the program loads at run time it
# finds by name: Qt's SQLite driver and the icon theme it asks for.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, oxygen-icon-theme")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-dejavu-core")

include(CPack)

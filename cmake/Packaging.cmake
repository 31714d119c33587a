# SPDX-License-Identifier: GPL-2.0-or-later
# What `make install` puts where, and the Debian package `make package` builds from it.
include(GNUInstallDirs)

# The mouse the udev rule, the maintainer scripts and the AppStream data name (the
# defaults of DeviceVendorId / DeviceProductId), as the kernel prints them.
set(ORBAX_VENDOR_ID 18F8)
set(ORBAX_PRODUCT_ID 1286)
set(ORBAX_APP_ID org.orbax.orbax)
set(ORBAX_HOMEPAGE "https://orbax.invalid/")
set(ORBAX_MAINTAINER "ORBAX support <support@orbax.invalid>")
set(ORBAX_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/orbax)

install(TARGETS orbax RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY skins DESTINATION ${CMAKE_INSTALL_DATADIR}/orbax)
install(DIRECTORY data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/orbax PATTERN gnome-shell EXCLUDE)
include(cmake/GnomeShellExtension.cmake)
install(FILES packaging/${ORBAX_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
foreach(size 16 22 24 32 48 64 128 256)
  install(FILES packaging/icons/orbax-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME orbax.png)
endforeach()
install(FILES packaging/icons/orbax.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES packaging/udev/60-orbax-mouse.rules DESTINATION lib/udev/rules.d)

configure_file(packaging/orbax.metainfo.xml.in ${CMAKE_BINARY_DIR}/${ORBAX_APP_ID}.metainfo.xml @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/${ORBAX_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The manual page and the Debian changelog go out compressed, without name or time in
# the gzip header, so the same sources give the same package.
function(orbax_gzip source output)
  add_custom_command(OUTPUT ${output}
    COMMAND sh -c "gzip -9nc \"$1\" > \"$2\"" sh ${CMAKE_SOURCE_DIR}/${source} ${output}
    DEPENDS ${CMAKE_SOURCE_DIR}/${source} VERBATIM)
endfunction()
orbax_gzip(packaging/orbax.1 ${CMAKE_BINARY_DIR}/orbax.1.gz)
orbax_gzip(packaging/debian/changelog ${CMAKE_BINARY_DIR}/changelog.Debian.gz)
add_custom_target(orbax_compressed_docs ALL
  DEPENDS ${CMAKE_BINARY_DIR}/orbax.1.gz ${CMAKE_BINARY_DIR}/changelog.Debian.gz)
# Whatever builds the program can install it (the e2e tests install a copy).
add_dependencies(orbax orbax_compressed_docs)
install(FILES ${CMAKE_BINARY_DIR}/orbax.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES packaging/debian/copyright ${CMAKE_BINARY_DIR}/changelog.Debian.gz DESTINATION ${ORBAX_DOC_DIR})
install(FILES packaging/debian/lintian-overrides DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides RENAME orbax)

# The maintainer scripts share one udev refresh.
file(READ packaging/debian/udev-refresh.sh ORBAX_UDEV_REFRESH)
string(REGEX REPLACE "^# SPDX[^\n]*\n" "" ORBAX_UDEV_REFRESH "${ORBAX_UDEV_REFRESH}")
string(CONFIGURE "${ORBAX_UDEV_REFRESH}" ORBAX_UDEV_REFRESH @ONLY)
foreach(script postinst postrm)
  configure_file(packaging/debian/${script}.in ${CMAKE_BINARY_DIR}/debian/${script} @ONLY)
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orbax)
set(CPACK_PACKAGE_VENDOR "ORBAX")
set(CPACK_PACKAGE_CONTACT "${ORBAX_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "settings and macros of the ORBAX gaming mouse")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
  "The desktop utility of the ORBAX USB gaming mouse (USB id 18f8:1286). It sets\n"
  "the function of each of the six buttons, four DPI levels, the lighting, the\n"
  "wheel and the fire rate, keeps five profiles, and records, edits and plays\n"
  "back macros through the mouse. It stays in the notification area while the\n"
  "mouse is in use, and puts the desktop pointer speed back when it ends.\n"
  "A udev rule gives the user at the local seat access to the mouse.")
string(REPLACE ";" "" CPACK_DEBIAN_PACKAGE_DESCRIPTION "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}")
set(CPACK_RESOURCE_FILE_LICENSE ${CMAKE_SOURCE_DIR}/COPYING)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Packaging revision 1 of the upstream version: not a native package, so its changelog is
# changelog.Debian.gz (keep packaging/debian/changelog's top entry at this version).
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${ORBAX_HOMEPAGE}")
# Libraries from the binary's own links (Qt's X11 platform plugin is in libqt6gui6).
# What is loaded at run time is named here: Qt's Chinese texts (its dialogs and buttons
# on the Chinese page) and the fonts, loaded by name: the captions' monospace face is
# needed for the skin's cells; the menus' Liberation Sans and the Chinese faces have
# stand-ins. Qt's Wayland platform runs the utility only where no Xwayland is, and GNOME
# shows the notification-area icon only with the AppIndicator extension.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, qt6-translations-l10n")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2, fonts-arphic-uming, fonts-wqy-microhei")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "gnome-shell-extension-appindicator, qt6-wayland")
# The binary ships stripped; its symbols go into orbax-dbgsym.
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA ${CMAKE_BINARY_DIR}/debian/postinst ${CMAKE_BINARY_DIR}/debian/postrm)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)

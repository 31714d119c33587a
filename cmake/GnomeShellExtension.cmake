# SPDX-License-Identifier: GPL-2.0-or-later
# The GNOME Shell extension that reports the focused application: two forms (ES modules
# for Shell 45 and later, imports.gi for 43 and 44), each in a folder named after its
# uuid, built from one shared focus report so the two never drift apart.
set(ORBAX_GNOME_EXTENSIONS orbax-focus@orbax.org orbax-focus-legacy@orbax.org)
set(ORBAX_GNOME_EXTENSION_DIR ${CMAKE_BINARY_DIR}/gnome-shell/extensions)

file(READ data/gnome-shell/focus-report.js ORBAX_FOCUS_REPORT)
string(REGEX REPLACE "^// SPDX[^\n]*\n" "" ORBAX_FOCUS_REPORT "${ORBAX_FOCUS_REPORT}")
foreach(uuid ${ORBAX_GNOME_EXTENSIONS})
  configure_file(data/gnome-shell/${uuid}/extension.js.in ${ORBAX_GNOME_EXTENSION_DIR}/${uuid}/extension.js @ONLY)
  configure_file(data/gnome-shell/${uuid}/metadata.json ${ORBAX_GNOME_EXTENSION_DIR}/${uuid}/metadata.json COPYONLY)
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS data/gnome-shell/focus-report.js)

install(DIRECTORY ${ORBAX_GNOME_EXTENSION_DIR}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/gnome-shell/extensions)

# Without a GNOME Shell here, the JavaScript is at least checked for syntax.
add_test(NAME GnomeShellExtensionSyntax
  COMMAND sh ${CMAKE_SOURCE_DIR}/tests/package/gnome-extension.sh ${ORBAX_GNOME_EXTENSION_DIR})
set_tests_properties(GnomeShellExtensionSyntax PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 60)

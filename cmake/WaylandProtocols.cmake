# SPDX-License-Identifier: GPL-2.0-or-later
# The Wayland protocols the focus sources speak beside Qt's own connection: client code
# generated from the shipped protocol descriptions by wayland-scanner at build time.
pkg_check_modules(WAYLAND_CLIENT REQUIRED IMPORTED_TARGET wayland-client)
pkg_get_variable(WAYLAND_SCANNER_FROM_PC wayland-scanner wayland_scanner)
find_program(WAYLAND_SCANNER NAMES wayland-scanner HINTS ${WAYLAND_SCANNER_FROM_PC} REQUIRED)
enable_language(C)

set(ORBAX_PROTOCOL_DIR ${CMAKE_BINARY_DIR}/protocols)
set(ORBAX_PROTOCOL_SOURCES)
foreach(protocol wlr-foreign-toplevel-management-unstable-v1)
  set(xml ${CMAKE_SOURCE_DIR}/src/platform/focus/protocols/${protocol}.xml)
  add_custom_command(
    OUTPUT ${ORBAX_PROTOCOL_DIR}/${protocol}-client.h ${ORBAX_PROTOCOL_DIR}/${protocol}.c
    COMMAND ${CMAKE_COMMAND} -E make_directory ${ORBAX_PROTOCOL_DIR}
    COMMAND ${WAYLAND_SCANNER} client-header ${xml} ${ORBAX_PROTOCOL_DIR}/${protocol}-client.h
    COMMAND ${WAYLAND_SCANNER} private-code ${xml} ${ORBAX_PROTOCOL_DIR}/${protocol}.c
    DEPENDS ${xml} VERBATIM)
  list(APPEND ORBAX_PROTOCOL_SOURCES ${ORBAX_PROTOCOL_DIR}/${protocol}.c ${ORBAX_PROTOCOL_DIR}/${protocol}-client.h)
endforeach()

add_library(orbax_wayland_protocols STATIC ${ORBAX_PROTOCOL_SOURCES})
# Generated code: not ours to keep free of warnings.
target_include_directories(orbax_wayland_protocols SYSTEM PUBLIC ${ORBAX_PROTOCOL_DIR})
target_link_libraries(orbax_wayland_protocols PUBLIC PkgConfig::WAYLAND_CLIENT)

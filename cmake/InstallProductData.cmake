# SPDX-License-Identifier: GPL-2.0-or-later
# Puts the shipped data beside the executable. The skin and the product's own files are
# refreshed on every build; the user's settings and macros (config.ini, Macro_*.dat) are
# only seeded when absent, so a rebuild never throws away what the user configured.
# Called as: cmake -DSOURCE_DIR=... -DTARGET_DIR=... -P InstallProductData.cmake
file(COPY ${SOURCE_DIR}/skins DESTINATION ${TARGET_DIR})
file(GLOB data_files ${SOURCE_DIR}/data/*)
foreach(file ${data_files})
  get_filename_component(name ${file} NAME)
  if(name MATCHES "^(config\\.ini|Macro_.*\\.dat)$" AND EXISTS ${TARGET_DIR}/${name})
    continue()
  endif()
  # The GNOME Shell extension belongs to GNOME Shell's folders, not beside the program.
  if(name STREQUAL "gnome-shell")
    continue()
  endif()
  file(COPY ${file} DESTINATION ${TARGET_DIR})
endforeach()

# SPDX-License-Identifier: GPL-2.0-or-later
# Checks of what the package ships: lintian on the package `make package` built, the
# AppStream data, the maintainer scripts. Quick, and each exits 77 (skipped) with one
# line saying why where its tool or the package is missing.
function(orbax_package_check name script argument)
  add_test(NAME ${name} COMMAND sh ${CMAKE_SOURCE_DIR}/tests/package/${script} ${argument})
  set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
endfunction()
orbax_package_check(PackageLintian lintian.sh ${CMAKE_BINARY_DIR})
orbax_package_check(AppStreamValidate metainfo.sh ${CMAKE_BINARY_DIR}/${ORBAX_APP_ID}.metainfo.xml)
orbax_package_check(MaintainerScripts maintainer-scripts.sh ${CMAKE_BINARY_DIR}/debian)

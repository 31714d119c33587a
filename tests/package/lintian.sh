#!/bin/sh
# SPDX-License-Identifier: GPL-2.0-or-later
# lintian on the packages `make package` left in the build folder: no error, no warning
# (the few justified exceptions live in packaging/debian/lintian-overrides).
# Usage: lintian.sh BUILD_FOLDER
set -eu
build=$1
set -- "$build"/orbax_*.deb
if [ ! -e "$1" ]; then
    echo "SKIP: no package in $build (run make package first)"
    exit 77
fi
if ! command -v lintian >/dev/null 2>&1; then
    echo "SKIP: lintian is not installed (make test installs it)"
    exit 77
fi
for dbgsym in "$build"/orbax-dbgsym_*.ddeb; do
    [ -e "$dbgsym" ] && set -- "$@" "$dbgsym"
done
echo "lintian on: $*"
# --fail-on makes warnings count; info and pedantic tags are shown, not failed on.
lintian --fail-on error,warning --display-info "$@"

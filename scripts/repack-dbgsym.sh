#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Mends the debug-symbol package CPack writes (orbax-dbgsym_*.ddeb) the way Debian's own
# dbgsym packages are: CPack lists its staging path in md5sums (dpkg wants paths from /),
# the symbol file is executable, and the package has no documentation folder; Debian's
# point theirs at the main package's.
# Usage: scripts/repack-dbgsym.sh PACKAGE.ddeb
set -euo pipefail
ddeb=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
dpkg-deb -R "$ddeb" "$work/pkg"
find "$work/pkg/usr/lib/debug" -type f -exec chmod 0644 {} +
(cd "$work/pkg" && find usr -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum > DEBIAN/md5sums)
mkdir -p "$work/pkg/usr/share/doc"
ln -s orbax "$work/pkg/usr/share/doc/orbax-dbgsym"
dpkg-deb --root-owner-group -Zxz -b "$work/pkg" "$ddeb" >/dev/null

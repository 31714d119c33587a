#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# CMake's moc step only reruns for sources it saw before, so a source file added since
# the last build (our targets glob their folders) may miss its generated .moc file.
# When the set of source files changes, drop the moc timestamps: each moc step then
# reruns once and picks the new files up.
set -euo pipefail
build=${1:-build}
[ -d "$build" ] || exit 0
cd "$(dirname "$0")/.."
stamp="$build/.source-list"
current=$(find src tests tools bench -name '*.cpp' -o -name '*.h' | LC_ALL=C sort | cksum)
if [ -f "$stamp" ] && [ "$(cat "$stamp")" != "$current" ]; then
  rm -f "$build"/*_autogen/timestamp "$build"/*/*_autogen/timestamp "$build"/*/*/*_autogen/timestamp
fi
echo "$current" > "$stamp"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Syntax check of the Windows backends with the mingw-w64 cross compiler: they are
# not built on Linux, so this is what keeps them honest. The compiler comes from
# g++-mingw-w64-x86-64-posix, which `make test` installs.
set -euo pipefail
cd "$(dirname "$0")/.."
shopt -s nullglob
files=(src/platform/windows/*.cpp)
[ ${#files[@]} -eq 0 ] && exit 0
compiler=x86_64-w64-mingw32-g++-posix
if ! command -v "$compiler" >/dev/null; then
  echo "windows syntax check: $compiler is missing (bash scripts/install-deps.sh test installs it)" >&2
  exit 1
fi
for f in "${files[@]}"; do
  "$compiler" -std=c++20 -fsyntax-only -Wall -Wextra -Werror -Isrc "$f"
done
echo "windows syntax check: ${#files[@]} file(s) ok"

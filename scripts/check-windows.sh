#!/usr/bin/env bash
# Syntax check of the Windows backends with the mingw-w64 cross compiler: they are
# not built on Linux, so this is what keeps them honest.
set -euo pipefail
cd "$(dirname "$0")/.."
shopt -s nullglob
files=(src/platform/windows/*.cpp)
[ ${#files[@]} -eq 0 ] && exit 0
for f in "${files[@]}"; do
  x86_64-w64-mingw32-g++ -std=c++20 -fsyntax-only -Wall -Wextra -Werror -Isrc "$f"
done
echo "windows syntax check: ${#files[@]} file(s) ok"

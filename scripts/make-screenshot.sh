#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Takes docs/screenshot.png from the real window: the built utility with the simulated
# mouse on a private Xvfb, captured with xwd (package x11-apps) and written as PNG.
# Usage: scripts/make-screenshot.sh [BUILD_FOLDER] [OUTPUT]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
out=${2:-docs/screenshot.png}
for tool in Xvfb xwd; do
  command -v $tool >/dev/null || { echo "make-screenshot: $tool is missing (packages xvfb, x11-apps)" >&2; exit 1; }
done

work=$(mktemp -d)
cleanup() {
  # The utility ends first, while its display is still there.
  if [ -n "${orbax:-}" ]; then kill "$orbax" 2>/dev/null; wait "$orbax" 2>/dev/null; fi
  if [ -n "${xvfb:-}" ]; then kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null; fi
  rm -rf "$work"
}
trap cleanup EXIT

# A scratch copy of the settings, so the picture shows the shipped defaults.
mkdir -p "$work/app" "$work/run"
chmod 700 "$work/run"
cp -r data/. skins "$work/app/"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
xvfb=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
display=:$(cat "$work/display")

DISPLAY=$display XDG_RUNTIME_DIR=$work/run QT_QPA_PLATFORM=xcb ORBAX_UNATTENDED=1 \
  "$build/orbax" --app-folder "$work/app" --simulate-mouse --desktop-settings=none &
orbax=$!
title="ORBAX GAMING MOUSE"
for _ in $(seq 100); do
  DISPLAY=$display xwd -silent -name "$title" -out "$work/window.xwd" 2>/dev/null && break
  sleep 0.1
done
sleep 1 # the first frames
DISPLAY=$display xwd -silent -name "$title" -out "$work/window.xwd"
python3 scripts/xwd-to-png.py "$work/window.xwd" "$out"
echo "make-screenshot: $out"

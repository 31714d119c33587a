#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Installs the Debian packages one set-up step needs, and no more:
#   run      building and running the utility (make run, make demo, make build)
#   test     run + the test and benchmark frameworks and the tools the tests start
#            (Xvfb, a private D-Bus with dconf, lintian, appstream, the Windows check's
#            cross compiler)
#   fuzz     test + clang for the libFuzzer targets
#   package  run + what `make package` uses (dpkg-buildflags, dpkg-shlibdeps)
# Idempotent: when everything is present it only asks dpkg and returns.
set -euo pipefail

group=${1:-run}
run=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev
  libhidapi-dev libudev-dev libx11-dev libxi-dev libglib2.0-dev libfontconfig-dev
  # wlroots compositors' window list: the client library, and wayland-scanner for the
  # code generated from the shipped protocol description
  libwayland-dev libwayland-bin
  fonts-dejavu-core fonts-liberation2 fonts-arphic-uming fonts-wqy-microhei
  # Qt's own dialogs and buttons in Chinese (qtbase_zh_CN.qm)
  qt6-translations-l10n
)
test=(
  libxtst-dev libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth x11-xserver-utils xinput openbox
  dbus dconf-service dconf-gsettings-backend gsettings-desktop-schemas libglib2.0-bin
  lintian appstream
  # The smallest cross compiler that knows the C++ library's headers, for the two
  # Windows files (scripts/check-windows.sh): one architecture, one thread model.
  g++-mingw-w64-x86-64-posix
  # Wayland sessions: a headless compositor with Xwayland (sway, its background, grim for
  # pictures of the screen), Qt's Wayland platform, and what the tests' virtual pointer
  # and keyboard speak.
  sway swaybg grim xwayland qt6-wayland libxkbcommon-dev
  # Native Wayland clients with an app id of our choosing (foot --app-id) and a look at
  # what a compositor publishes (wayland-info).
  foot wayland-utils
  # node checks the syntax of the shipped Shell extension and of the KWin script.
  nodejs
  # A real GNOME Shell, headless, for enabling the shipped extension (169 packages,
  # 422 MB; about 6 minutes to install on a loaded machine).
  gnome-shell
  # Screen readers' view of the windows: the accessibility bus and a client that reads
  # it; keys typed into the window as a user types them.
  at-spi2-core python3-pyatspi xdotool
)
case $group in
  run) packages=("${run[@]}") ;;
  test) packages=("${run[@]}" "${test[@]}") ;;
  fuzz) packages=("${run[@]}" "${test[@]}" clang) ;;
  package) packages=("${run[@]}" dpkg-dev file) ;;
  *) echo "install-deps: unknown set '$group' (run, test, fuzz or package)" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "install-deps: installing ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# Installs every Debian package that building, testing and running the utility needs.
# Idempotent: when everything is present it only asks dpkg and returns.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-qpa-plugins
  libhidapi-dev libudev-dev libx11-dev libxi-dev libxtst-dev libglib2.0-dev libfontconfig-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth x11-xserver-utils xinput
  dbus dconf-service dconf-gsettings-backend gsettings-desktop-schemas libglib2.0-bin
  mingw-w64
  clang
  fonts-dejavu-core fonts-liberation2 fonts-arphic-uming
)
# Test only (Wayland sessions): a headless compositor with Xwayland (sway, its background,
# grim for pictures of the screen), Qt's Wayland platform, and what the tests' virtual
# pointer and keyboard speak.
packages+=(sway swaybg grim xwayland qt6-wayland libwayland-dev libxkbcommon-dev)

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

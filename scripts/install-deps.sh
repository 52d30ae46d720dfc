#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; does nothing when all are there.
set -euo pipefail
packages=(build-essential cmake ninja-build ccache qt6-base-dev qt6-base-dev-tools
  libqscintilla2-qt6-dev qt6-multimedia-dev qt6-svg-dev libgtest-dev libgmock-dev
  libbenchmark-dev libpugixml-dev libxkbcommon-dev fonts-dejavu-core fonts-dejavu-extra
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  xvfb xauth x11-utils xdotool imagemagick
  fp-compiler libmuparser-dev lua5.4 python3-mpmath
  help2man dpkg-dev file)
# Only to check the package (scripts/test.sh): its validators and lintian.
if [ "${1:-}" = --packaging ]; then
  packages+=(desktop-file-utils appstream lintian)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null

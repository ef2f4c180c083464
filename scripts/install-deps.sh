#!/bin/sh
# Installs the Debian packages the build and the tests need, when missing.
set -e
# Build and tests; vector code (Highway); results files (JSON, deck
# fingerprints); the editor, its map exports and its plots (Qt Charts, which
# needs Qt's OpenGL module to configure); GIS import and export; Windows
# cross-build and its test runner; the cluster test; the manual pages;
# screenshots; the reviewer's checks.
PACKAGES="g++ make cmake libgtest-dev libgmock-dev libbenchmark-dev libhwy-dev qt6-base-dev libgl-dev
  nlohmann-json3-dev libssl-dev qt6-svg-dev libqt6svg6 qt6-charts-dev libqt6opengl6-dev
  libgdal-dev gdal-bin libproj-dev proj-bin
  g++-mingw-w64-x86-64-posix wine64
  slurm-wlm munge
  pandoc xvfb xauth
  python3"
[ -n "$EXTRA_PACKAGES" ] && PACKAGES="$PACKAGES $EXTRA_PACKAGES"
missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0
echo "Installing:$missing"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO=sudo
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing

#!/bin/sh
# Installs the Debian 12 packages that are missing: by default all that the
# build, tests, benchmarks and fuzzers need; with --demo only those of the
# demo's build (qjlang: compilers, CMake, Ninja and the libraries it links).
# Run as root (or with sudo available).
set -eu
DEMO_PACKAGES="build-essential cmake ninja-build nlohmann-json3-dev libcli11-dev libicu-dev"
# The Qt windows draw with these fonts: a sans-serif one and a monospace one
# for code (Qt takes some other monospace fonts for proportional ones).
PACKAGES="$DEMO_PACKAGES pkg-config git \
  libgtest-dev libgmock-dev libbenchmark-dev \
  qt6-base-dev libgl-dev adwaita-icon-theme fonts-dejavu-core \
  clang libclang-rt-14-dev \
  gettext xxd"
case "${1:-}" in
  --demo) PACKAGES=$DEMO_PACKAGES ;;
  "") ;;
  *) echo "usage: $0 [--demo]" >&2; exit 2 ;;
esac
missing=""
for p in $PACKAGES; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $p"
  fi
done
if [ -z "$missing" ]; then
  exit 0
fi
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing:$missing"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends $missing

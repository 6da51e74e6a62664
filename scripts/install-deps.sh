#!/bin/sh
# Installs the Debian 12 packages the build, tests, benchmarks and fuzzers
# need, only those that are missing. Run as root (or with sudo available).
set -eu
PACKAGES="build-essential cmake ninja-build pkg-config git \
  libgtest-dev libgmock-dev libbenchmark-dev \
  nlohmann-json3-dev libcli11-dev libicu-dev \
  qt6-base-dev libgl-dev adwaita-icon-theme \
  clang libclang-rt-14-dev \
  gettext xxd"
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

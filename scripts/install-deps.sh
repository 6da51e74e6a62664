#!/bin/sh
# Installs the Debian 12 packages that are missing: by default all that the
# build, tests, benchmarks and fuzzers need; with --demo only those of the
# demo's build (qjlang: compilers, CMake, Ninja and the libraries it links);
# with --windows the mingw-w64 cross compilers and 64-bit Wine, for the
# Windows build (`make windows`) and its tests (`make test-windows`), and with
# --windows --wine32 also the 32-bit Wine the 32-bit tests run under.
# Run as root (or with sudo available).
set -eu
# ccache makes every build after the first, in any build folder, cheap.
# qjlang guesses the code page of unmarked 8-bit text with uchardet (found
# through pkg-config).
DEMO_PACKAGES="build-essential ccache cmake ninja-build nlohmann-json3-dev libcli11-dev libicu-dev pkg-config libuchardet-dev"
# PO and XLIFF exchange (qjlang export/import, Babelbox) reads and writes
# through gettext's libgettextpo and libxml2; its tests check the exports with
# gettext's msgfmt and the translate-toolkit's pocount and po2xliff.
# The Qt windows draw with these fonts: a sans-serif one and a monospace one
# for code (Qt takes some other monospace fonts for proportional ones), and
# one of Chinese, Japanese and Korean (WenQuanYi Micro Hei: all three in 5 MB,
# where the Noto CJK fonts take 90 MB), without which those texts are boxes.
# Babelbox measures whether a translation fits its control with fonts that
# keep the metrics of the forms' fonts: Liberation (the common sans-serif,
# serif and typewriter faces) and Wine's bitmap MS Sans Serif; the width
# tables qjlang carries are made from the same fonts with FreeType
# (review/src/tools/make_font_tables.cpp).
PACKAGES="$DEMO_PACKAGES pkg-config git \
  libgtest-dev libgmock-dev libbenchmark-dev \
  qt6-base-dev libgl-dev adwaita-icon-theme fonts-dejavu-core fonts-wqy-microhei \
  fonts-liberation2 fonts-wine libfreetype-dev \
  clang libclang-rt-14-dev \
  gettext xxd \
  libgettextpo-dev libxml2-dev translate-toolkit"
# The Windows build takes nlohmann-json and CLI11 from the build machine (they
# are header-only) and GoogleTest from its sources (googletest); the type
# library is compiled by widl (mingw-w64-tools) against the system .idl files
# of libwine-dev, and checked by a Python script. The wine package gives the
# `wine` command (and wineboot, regsvr32) that the documentation uses. The
# native windows' tests run Wine on a virtual display (xvfb); their
# screenshots are taken with xwd (x11-apps) and made PNG files with netpbm;
# the add-in window's and Babelbox.exe's screenshots link Wine's dialog font
# to the CJK font (WenQuanYi Micro Hei). The Windows installer is made by
# NSIS (`make windows-installer`).
WINDOWS_PACKAGES="build-essential ccache cmake ninja-build nlohmann-json3-dev libcli11-dev googletest \
  g++-mingw-w64-x86-64 g++-mingw-w64-i686 mingw-w64-tools libwine-dev python3 wine64 wine \
  xvfb x11-apps netpbm fonts-wqy-microhei nsis"
case "${1:-}" in
  --demo) PACKAGES=$DEMO_PACKAGES ;;
  --windows) PACKAGES=$WINDOWS_PACKAGES ;;
  "") ;;
  *) echo "usage: $0 [--demo | --windows [--wine32]]  (no option: the Linux build, tests, benchmarks and fuzzers)" >&2; exit 2 ;;
esac
# --wine32 (after --windows) adds the 32-bit Wine for the 32-bit tests. It
# turns on the i386 architecture, which may upgrade base packages: kept
# apart on purpose, and not run by `make windows`.
if [ "${1:-}" = "--windows" ] && [ "${2:-}" = "--wine32" ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    $SUDO dpkg --add-architecture i386
  fi
  PACKAGES="$PACKAGES wine32:i386"
  $SUDO apt-get update -qq
fi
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

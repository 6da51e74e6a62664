#!/bin/sh
# Compiles QJ_Language.idl (or the IDL given) for both bitnesses:
#   OUT/win32/NAME.tlb, OUT/win64/NAME.tlb
#   OUT/NAME_h.h  (C and C++ header the server implements; the Ini slot
#                  "delete" is spelled delete_ there, see the IDL)
# Usage: build_typelib.sh OUTDIR [IDL]
# WIDL, WINE_IDL_DIR and WINE_TLB_DIR override where the tools and system files are.
set -eu

if [ $# -lt 1 ] || [ $# -gt 2 ] || [ -z "$1" ]; then
    echo "usage: $0 OUTDIR [IDL]" >&2
    exit 2
fi
out=$1
here=$(cd "$(dirname "$0")" && pwd)
idl=${2:-$here/QJ_Language.idl}
name=$(basename "$idl" .idl)

# The compiler mingw-w64-tools installs first (what every build machine has),
# then a plain widl (Wine's tools).
widl=${WIDL:-}
if [ -z "$widl" ]; then
    for w in x86_64-w64-mingw32-widl i686-w64-mingw32-widl widl; do
        if command -v "$w" >/dev/null 2>&1; then widl=$w; break; fi
    done
fi
if [ -z "$widl" ] || ! command -v "$widl" >/dev/null 2>&1; then
    echo "error: widl not found (install mingw-w64-tools, or set WIDL)" >&2
    exit 1
fi

# oaidl.idl and friends; the Debian package puts them one level deeper than Wine's own install.
idl_dir=${WINE_IDL_DIR:-}
if [ -z "$idl_dir" ]; then
    for d in /usr/include/wine/wine/windows /usr/include/wine/windows; do
        if [ -f "$d/oaidl.idl" ]; then idl_dir=$d; break; fi
    done
fi
if [ -z "$idl_dir" ] || [ ! -f "$idl_dir/oaidl.idl" ]; then
    echo "error: oaidl.idl not found (install libwine-dev, or set WINE_IDL_DIR)" >&2
    exit 1
fi

# importlib("stdole2.tlb") is resolved at compile time; either bitness's copy serves,
# since only its names and GUIDs are referenced.
tlb_dir=${WINE_TLB_DIR:-}
if [ -z "$tlb_dir" ]; then
    for d in /usr/lib/x86_64-linux-gnu/wine/x86_64-windows /usr/lib/i386-linux-gnu/wine/i386-windows \
             /usr/lib/wine/x86_64-windows /usr/lib/wine/i386-windows; do
        if [ -f "$d/stdole2.tlb" ]; then tlb_dir=$d; break; fi
    done
fi
if [ -z "$tlb_dir" ] || [ ! -f "$tlb_dir/stdole2.tlb" ]; then
    echo "error: stdole2.tlb not found (install libwine-dev, or set WINE_TLB_DIR)" >&2
    exit 1
fi

mkdir -p "$out/win32" "$out/win64"
for bits in 32 64; do
    "$widl" --win$bits -t -o "$out/win$bits/$name.tlb" -I"$idl_dir" -L"$tlb_dir" "$idl"
done
"$widl" -h -DQJ_CXX_HEADER -o "$out/${name}_h.h" -I"$idl_dir" "$idl"
echo "type libraries in $out/win32 and $out/win64, header $out/${name}_h.h"

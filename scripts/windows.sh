#!/usr/bin/env bash
# Builds the Windows edition on Debian and packs it:
# build/windows/TibboBonkle-<version>-win64.zip (the .exe, its data, the
# licences of the libraries in it, a README).
# Installs what is missing from Debian (MinGW-w64, Wine for the tests, the
# icon tools, zip), builds the SDL2 family for Windows from Debian's source
# packages (scripts/sdl-family.sh, cached in $TB_DEPS_CACHE or build/deps),
# and the data with the native generators: the data is the same everywhere.
#
# Usage: scripts/windows.sh
# TB_CMAKE_ARGS: more arguments for both CMake configurations.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
cd "$repo"

need=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
      librsvg2-bin icoutils zip
      # and for tests/windows/: Wine, a private X server, a window manager and xprop to see it ready,
      # synthetic input and screen pictures
      wine wine64 xvfb openbox x11-utils xdotool imagemagick)
"$repo/scripts/install-missing.sh" "${need[@]}"
scripts/setup.sh

TB_WINDOWS_DEPS=$(scripts/sdl-family.sh windows)
export TB_WINDOWS_DEPS

# shellcheck disable=SC2086 # TB_CMAKE_ARGS is a list of words
cmake --preset release ${TB_CMAKE_ARGS:-} >/dev/null
jobs=${TB_JOBS:-6}
cmake --build build/release --target tibbo_assets -j"$jobs"
# shellcheck disable=SC2086
cmake --preset windows ${TB_CMAKE_ARGS:-} >/dev/null
cmake --build build/windows -j"$jobs"

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/windows/CMakeCache.txt)
name=TibboBonkle-$version
stage=build/windows/package/$name
rm -rf build/windows/package
mkdir -p "$stage"
cp build/windows/TibboBonkle.exe "$stage/"
cp -r build/windows/data "$stage/data"
# The licences of what the .exe has linked in: the SDL2 family, FreeType
# (from its Debian source) and the MinGW-w64 runtime.
mkdir -p "$stage/licenses"
for lib in "$TB_WINDOWS_DEPS"/share/licenses/*/; do
  cp "$lib/LICENSE.txt" "$stage/licenses/$(basename "$lib").txt"
done
ftl=$(ls "$(dirname "$TB_WINDOWS_DEPS")"/src/freetype-*/docs/FTL.TXT | tail -n 1)
cp "$ftl" "$stage/licenses/FreeType.txt"
cp /usr/share/doc/mingw-w64-x86-64-dev/copyright "$stage/licenses/MinGW-w64.txt"
for f in "$stage"/licenses/*.txt; do sed -i 's/\r\?$/\r/' "$f"; done
# Notepad and every Windows editor read CRLF line ends.
sed "s/@VERSION@/$version/; s/\$/\r/" packaging/windows/README.txt >"$stage/README.txt"
zip_file=build/windows/$name-win64.zip
rm -f "$zip_file"
(cd build/windows/package && zip -qr -X "$repo/$zip_file" "$name")
echo "$zip_file"

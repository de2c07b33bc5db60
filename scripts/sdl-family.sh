#!/usr/bin/env bash
# Builds SDL2, FreeType, SDL2_image, SDL2_mixer and SDL2_ttf for another
# edition from Debian's own source packages (the versions Debian ships), as
# static libraries, into a cache keyed by those versions; prints the prefix.
#
# Usage: scripts/sdl-family.sh web|windows
# The cache is $TB_DEPS_CACHE (default: build/deps in the repository); a
# later run with the same Debian versions reuses it and builds nothing.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
target=${1:?usage: sdl-family.sh web|windows}
cache=${TB_DEPS_CACHE:-$repo/build/deps}
mkdir -p "$cache"
cache=$(cd "$cache" && pwd)
packages=(libsdl2 freetype libsdl2-image libsdl2-mixer libsdl2-ttf)

need=(dpkg-dev cmake ninja-build)
case $target in
  web) need+=(emscripten nodejs node-acorn) ;;
  windows) need+=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64) ;;
  *) echo "sdl-family.sh: unknown target $target (web or windows)" >&2; exit 2 ;;
esac
"$repo/scripts/install-missing.sh" "${need[@]}"

# Source packages through a private apt list, so the system's apt set-up is
# left as it is: the deb entries of the system, as deb-src.
apt_dir=$cache/apt
mkdir -p "$apt_dir/lists/partial"
src_list=$apt_dir/sources.sources
for f in /etc/apt/sources.list.d/*.sources; do
  [[ -e $f ]] && sed 's/^Types:.*/Types: deb-src/' "$f"
  echo
done >"$src_list.new"
if [[ -e /etc/apt/sources.list ]]; then
  grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' >"$apt_dir/sources.list.new" || true
else
  : >"$apt_dir/sources.list.new"
fi
mv "$src_list.new" "$src_list"
mv "$apt_dir/sources.list.new" "$apt_dir/sources.list"
apt_opts=(-o "Dir::Etc::sourcelist=$apt_dir/sources.list" -o "Dir::Etc::sourceparts=$apt_dir/parts"
          -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
          -o "APT::Sandbox::User=root")
mkdir -p "$apt_dir/parts" "$apt_dir/cache/archives/partial"
cp "$src_list" "$apt_dir/parts/debian.sources"

# The versions decide the cache key; the installed -dev packages name them
# when present, else the source lists (updated at most once a day).
versions() {
  local p v
  for p in "${packages[@]}"; do
    v=$(apt-cache "${apt_opts[@]}" showsrc "$p" 2>/dev/null | awk '/^Version:/{print $2; exit}')
    [[ -n $v ]] || return 1
    echo "$p=$v"
  done
}
if ! vers=$(versions) || [[ -n $(find "$apt_dir/lists" -maxdepth 0 -mmin +1440) ]]; then
  apt-get "${apt_opts[@]}" update >&2
  vers=$(versions)
fi
key=$(echo "$vers" | sha256sum | cut -c1-12)
prefix=$cache/$target-$key
if [[ -f $prefix/.complete ]]; then
  echo "$prefix"
  exit 0
fi

src=$cache/src
mkdir -p "$src"
for line in $vers; do
  p=${line%%=*} v=${line#*=}
  dir=$src/$p-$v
  [[ -d $dir ]] && continue
  tmp=$(mktemp -d "$src/.fetch.XXXXXX")
  (cd "$tmp" && apt-get "${apt_opts[@]}" source --download-only "$p=$v" >&2 &&
     dpkg-source --no-check -x ./*.dsc "$dir" >&2)
  rm -rf "$tmp"
done
dir_of() { echo "$vers" | awk -F= -v p="$1" '$1==p{print $2}' | sed "s|^|$src/$1-|"; }

rm -rf "$prefix" "$prefix.build"
mkdir -p "$prefix.build"
case $target in
  web)
    export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
    cmake_cmd=(emcmake cmake)
    common=() ;;
  windows)
    cmake_cmd=(cmake)
    common=(-DCMAKE_TOOLCHAIN_FILE="$repo/cmake/mingw-w64-x86_64.cmake") ;;
esac
common+=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
         -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix"
         -DBUILD_SHARED_LIBS=OFF -DCMAKE_POSITION_INDEPENDENT_CODE=ON)

build() {  # name, cmake options...
  local name=$1
  shift
  echo "sdl-family: building $name for $target" >&2
  "${cmake_cmd[@]}" -S "$(dir_of "$name")" -B "$prefix.build/$name" "${common[@]}" "$@" >"$prefix.build/$name.log" 2>&1 &&
    cmake --build "$prefix.build/$name" >>"$prefix.build/$name.log" 2>&1 &&
    cmake --install "$prefix.build/$name" >>"$prefix.build/$name.log" 2>&1 ||
    { tail -n 30 "$prefix.build/$name.log" >&2; echo "sdl-family: $name failed (log: $prefix.build/$name.log)" >&2; exit 1; }
}

# The SDL2 we built, never a stand-in of the toolchain's (Emscripten's own
# sdl2-config.cmake would switch on its downloading port).
sdl=(-DSDL2_DIR="$prefix/lib/cmake/SDL2")
build libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF
build freetype -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
  -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_ZLIB=ON
build libsdl2-image "${sdl[@]}" -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_BACKEND_WIC=OFF \
  -DSDL2IMAGE_BACKEND_IMAGEIO=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF \
  -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_DEPS_SHARED=OFF
build libsdl2-mixer "${sdl[@]}" -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_SAMPLES=OFF \
  -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF
ft=(-DFREETYPE_LIBRARY="$prefix/lib/libfreetype.a" -DFREETYPE_INCLUDE_DIRS="$prefix/include/freetype2")
build libsdl2-ttf "${sdl[@]}" "${ft[@]}" -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_VENDORED=OFF \
  -DSDL2TTF_SAMPLES=OFF

# No library of the family may have asked for one of Emscripten's ports.
if grep -rl -e '-sUSE_SDL' -e 'USE_SDL=' -e 'USE_FREETYPE' "$prefix/lib/cmake" "$prefix/lib/pkgconfig" 2>/dev/null; then
  echo "sdl-family: a port flag slipped into the built configuration" >&2
  exit 1
fi
echo "$vers" >"$prefix/versions.txt"
rm -rf "$prefix.build"
touch "$prefix/.complete"
echo "$prefix"

#!/usr/bin/env bash
# Builds the Debian package of the game from debian/ and prints its path:
# build/package/tibbo-bonkle_<version>_<arch>.deb. Installs what it needs
# where missing (debhelper, devscripts, lintian and the build dependencies).
# The build uses no network: the data is generated from assets/.
# Usage: scripts/package.sh
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

sudo=""
[[ $(id -u) -ne 0 ]] && sudo="sudo"
scripts/install-missing.sh --no-recommends debhelper devscripts lintian dpkg-dev git
if ! dpkg-checkbuilddeps 2>/dev/null; then
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get build-dep -y --no-install-recommends "$repo"
fi

version=$(dpkg-parsechangelog -S Version)
arch=$(dpkg-architecture -qDEB_HOST_ARCH)
out=$repo/build/package
work=$out/work
rm -rf "$work"
mkdir -p "$work/tibbo-bonkle-$version"
# The files of the repository (committed or not, ignoring what git ignores),
# never the build folders.
if git -C "$repo" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git -C "$repo" ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do [[ -e $f ]] && printf '%s\0' "$f"; done |
    tar -C "$repo" --null -T - -cf - | tar -C "$work/tibbo-bonkle-$version" -xf -
else
  tar -C "$repo" --exclude=./build --exclude=./.git -cf - . | tar -C "$work/tibbo-bonkle-$version" -xf -
fi
(cd "$work/tibbo-bonkle-$version" && dpkg-buildpackage -b -us -uc) >"$out/build.log" 2>&1 ||
  { tail -n 40 "$out/build.log" >&2; echo "package.sh: the build failed (build/package/build.log)" >&2; exit 1; }

rm -f "$out"/*.deb "$out"/*.changes "$out"/*.buildinfo
mv "$work"/*.deb "$work"/*.changes "$work"/*.buildinfo "$out"/
rm -rf "$work"
deb=$out/tibbo-bonkle_${version}_${arch}.deb
[[ -f $deb ]] || { echo "package.sh: $deb was not made" >&2; exit 1; }
echo "$deb"

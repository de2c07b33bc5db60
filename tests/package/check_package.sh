#!/usr/bin/env bash
# Checks the built package the way Debian checks packages: lintian with no
# error and no warning, the desktop entry and the AppStream metadata valid,
# the file list as expected, and one version throughout (the package, the
# game's --version and the metadata's release).
# Usage: check_package.sh PACKAGE.deb   (the .changes file beside it is read too)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
deb=$(realpath "$1")
changes=${deb%.deb}.changes
"$here/../../scripts/install-missing.sh" lintian desktop-file-utils appstream

# The source's overrides, each with its reason, are read from debian/.
lintian --fail-on error,warning --display-info "$( [[ -f $changes ]] && echo "$changes" || echo "$deb")"
echo "lintian: no error and no warning"

tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
dpkg-deb -x "$deb" "$tree"
desktop-file-validate "$tree"/usr/share/applications/*.desktop
echo "desktop-file-validate: clean"
appstreamcli validate --no-net "$tree"/usr/share/metainfo/*.metainfo.xml

"$here/check_layout.sh" "$deb" "$here/layout.txt"

version=$(dpkg-deb -f "$deb" Version)
shown=$("$tree/usr/games/tibbo-bonkle" --version)
[[ $shown == "tibbo-bonkle $version" ]] || { echo "--version says '$shown', the package is $version"; exit 1; }
grep -q "<release version=\"$version\"" "$tree"/usr/share/metainfo/*.metainfo.xml ||
  { echo "the AppStream release is not $version"; exit 1; }
zcat "$tree/usr/share/man/man6/tibbo-bonkle.6.gz" | grep -q "Tibbo Bonkle $version" ||
  { echo "the manual page does not name version $version"; exit 1; }
echo "version $version in the package, --version, the metadata and the manual page"

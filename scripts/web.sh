#!/usr/bin/env bash
# Builds the web edition: installs Emscripten and what it uses from Debian,
# builds the SDL2 family from Debian's sources (cached, scripts/sdl-family.sh),
# the desktop build's data (the generators run natively), then the game for
# the browser and for Node. Prints where the page is.
# Usage: scripts/web.sh [--serve]   (--serve: also serves it on 127.0.0.1:8080)
# The SDL2 family's cache is $TB_DEPS_CACHE (default build/deps).
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
serve=0
for arg in "$@"; do
  case $arg in
    --serve) serve=1 ;;
    *) echo "web.sh: unknown option $arg (--serve)" >&2; exit 2 ;;
  esac
done

"$repo/scripts/setup.sh"
need=(emscripten nodejs node-acorn python3)
"$repo/scripts/install-missing.sh" "${need[@]}"

prefix=$("$repo/scripts/sdl-family.sh" web)
# The data and the manifest's icons come from the desktop's release build,
# and its binary is what the Node build is compared with.
cmake --preset release -S "$repo" >/dev/null
cmake --build "$repo/build/release" --target tibbo_assets tibbo_web_data tibbo-bonkle
# The browser downloads the smaller web data; the Node build reads the
# desktop's on disk, as the comparison with the desktop binary needs.
export TB_WEB_PREFIX=$prefix TB_NATIVE_DATA=$repo/build/release/web-data
cmake --preset web -S "$repo" >/dev/null
cmake --build --preset web
# No Emscripten port may have come in through a flag.
if grep -E -- '-sUSE_[A-Z_0-9]+|USE_SDL|-lSDL2( |$)' "$repo/build/web/build.ninja" >/dev/null; then
  echo "web.sh: a port flag is in the web build's commands" >&2
  exit 1
fi
web=$repo/build/web/web
echo "The web edition is in $web (version $(cat "$web/version.txt"))"
if (( serve )); then
  echo "Serving it on http://127.0.0.1:8080/ (Ctrl+C stops)"
  cd "$web" && exec python3 -m http.server 8080 --bind 127.0.0.1
fi

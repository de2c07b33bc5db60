#!/usr/bin/env bash
# Installs what building and testing the game needs on Debian, where missing.
# Usage: scripts/setup.sh [--tests] [--fuzz] [--tidy]
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config
          libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
          libvorbis-dev fonts-comfortaa fonts-open-sans)
for arg in "$@"; do
  case $arg in
    --tests) packages+=(libgtest-dev xvfb xauth xdotool openbox x11-utils) ;;
    --fuzz) packages+=(clang libclang-rt-14-dev) ;;  # libFuzzer's runtime
    --tidy) packages+=(clang-tidy) ;;
    *) echo "setup.sh: unknown option $arg" >&2; exit 2 ;;
  esac
done

"$(dirname "$0")/install-missing.sh" "${packages[@]}"

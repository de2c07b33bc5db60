#!/usr/bin/env bash
# Installs what building and testing the game needs on Debian, where missing.
# Usage: scripts/setup.sh [--tests]
set -euo pipefail

packages=(cmake ninja-build g++ pkg-config
          libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
          libvorbis-dev fonts-comfortaa fonts-open-sans)
if [[ "${1:-}" == "--tests" ]]; then
  packages+=(libgtest-dev xvfb xauth)
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if (( ${#missing[@]} )); then
  sudo=""
  [[ $(id -u) -ne 0 ]] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}"
fi

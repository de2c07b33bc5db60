#!/usr/bin/env bash
# Installs those of the named Debian packages that are not installed yet
# (with sudo when not root), and nothing when all are there, so the set-up
# scripts can be run again and again. Progress goes to standard error, so a
# script that prints a path on standard output can call it.
# Usage: scripts/install-missing.sh [--no-recommends] PACKAGE...
set -euo pipefail
apt_args=(-y)
if [[ ${1:-} == --no-recommends ]]; then
  apt_args+=(--no-install-recommends)
  shift
fi
missing=()
for p in "$@"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
(( ${#missing[@]} )) || exit 0
sudo=""
[[ $(id -u) -ne 0 ]] && sudo="sudo"
echo "Installing: ${missing[*]}" >&2
$sudo apt-get update >&2
DEBIAN_FRONTEND=noninteractive $sudo apt-get install "${apt_args[@]}" "${missing[@]}" >&2

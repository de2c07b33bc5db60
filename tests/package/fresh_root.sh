#!/usr/bin/env bash
# Installs the package on a brand-new minimal Debian 12 root, as a player
# would with apt, and checks that
#   - apt pulls in nothing the package does not declare (directly or through
#     what it depends on), and the mixer the game loads late comes with it,
#   - the installed game runs 60 frames headless and names the package's version,
#   - dpkg -r (and --purge, if anything stays to purge) leaves none of its
#     files behind.
# The minimal root is made once with debootstrap and kept as a tarball in
# $TB_MINBASE_CACHE (default: the user's cache folder, ~/.cache/tibbo-bonkle);
# every run unpacks a fresh copy. Needs root (chroot, mounts).
# Usage: fresh_root.sh PACKAGE.deb
set -euo pipefail
deb=$(realpath "$1")
cache=${TB_MINBASE_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tibbo-bonkle}
tarball=$cache/bookworm-minbase.tar
[[ $(id -u) -eq 0 ]] || { echo "fresh_root.sh: needs root" >&2; exit 2; }

if [[ ! -s $tarball ]]; then
  dpkg-query -W -f='${Status}' debootstrap 2>/dev/null | grep -q "install ok installed" ||
    { apt-get update && DEBIAN_FRONTEND=noninteractive apt-get install -y debootstrap; }
  # The host's own Debian mirror.
  mirror=$(awk '/^URIs:/ { print $2; exit }' /etc/apt/sources.list.d/debian.sources 2>/dev/null || true)
  [[ -n $mirror ]] || mirror=$(awk '$1 == "deb" { print $2; exit }' /etc/apt/sources.list 2>/dev/null || true)
  [[ -n $mirror ]] || { echo "fresh_root.sh: no Debian mirror in the host's apt sources" >&2; exit 2; }
  mkdir -p "$cache"
  build=$(mktemp -d "$cache/minbase.XXXXXX")
  echo "Making the bookworm minbase root once (kept in $tarball)"
  debootstrap --variant=minbase bookworm "$build" "$mirror" >"$build.log" 2>&1 ||
    { tail -n 20 "$build.log" >&2; rm -rf "$build"; exit 1; }
  tar -C "$build" -cf "$tarball.part" . && mv "$tarball.part" "$tarball"
  rm -rf "$build" "$build.log"
fi

root=$(mktemp -d)
cleanup() {
  for m in sys dev proc; do umount -l "$root/$m" 2>/dev/null || true; done
  rm -rf --one-file-system "$root"
}
trap cleanup EXIT
tar -C "$root" -xf "$tarball"
cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
cp "$deb" "$root/root/"
mount -t proc proc "$root/proc"
mount --rbind /dev "$root/dev"
mount -t sysfs sys "$root/sys"
in_root() {
  chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/sbin:/usr/bin:/sbin:/bin:/usr/games \
    DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8 /bin/bash -euo pipefail -c "$1"
}

in_root 'apt-get update -qq'
in_root "dpkg-query -W -f='\${Package}\n' | sort" >"$root/before.txt"
in_root "cd /root && apt-get install -y -qq ./$(basename "$deb") >/dev/null"
in_root "dpkg-query -W -f='\${Package}\n' | sort" >"$root/after.txt"

# Everything the package declares, followed through what each of those
# declares: apt-cache prints each package it reaches on a line of its own
# (every alternative, and what provides a virtual package).
in_root 'apt-cache depends --recurse --no-suggests --no-conflicts --no-breaks --no-replaces \
           --no-enhances tibbo-bonkle' |
  grep -v '^ ' | tr -d '<>' | sed 's/:[a-z0-9]*$//' | sort -u >"$root/declared.txt"
undeclared=$(comm -13 "$root/before.txt" "$root/after.txt" | comm -23 - "$root/declared.txt")
pulled=$(comm -13 "$root/before.txt" "$root/after.txt" | wc -l)
if [[ -n $undeclared ]]; then
  echo "installed without being declared:"; echo "$undeclared"; exit 1
fi
echo "apt installed $pulled packages, each declared by tibbo-bonkle or what it depends on"

# The game loads the mixer when its audio device opens, not at start, so
# the package's dependencies do not see it: it is declared by hand.
in_root 'ldconfig -p | grep -q "libSDL2_mixer-2.0.so.0 "' ||
  { echo "the mixer the game loads (libSDL2_mixer-2.0.so.0) was not installed with it"; exit 1; }

version=$(dpkg-deb -f "$deb" Version)
in_root 'command -v tibbo-bonkle' | grep -qx /usr/games/tibbo-bonkle ||
  { echo "tibbo-bonkle is not /usr/games/tibbo-bonkle on the PATH"; exit 1; }
shown=$(in_root 'tibbo-bonkle --version')
[[ $shown == "tibbo-bonkle $version" ]] || { echo "--version says '$shown', the package is $version"; exit 1; }
in_root 'cd /tmp && tibbo-bonkle --headless --frames 60 --dump-state /tmp/state.json 2>/tmp/run.log' ||
  { cat "$root/tmp/run.log"; exit 1; }
grep -q '"frame": *60' "$root/tmp/state.json" || { echo "the game did not run 60 frames"; exit 1; }
echo "tibbo-bonkle $version ran 60 frames headless from /usr/games"

in_root 'dpkg -L tibbo-bonkle' >"$root/files.txt"
# The paths of the list that are still there, but for folders other packages
# share (/usr/share/icons, ...).
left_behind() {
  while IFS= read -r f; do
    [[ $f == /. ]] && continue
    if [[ -e $root$f || -L $root$f ]]; then
      [[ -d $root$f && ! -L $root$f ]] && in_root "dpkg-query -S '$f' >/dev/null 2>&1" && continue
      echo "$f"
    fi
  done <"$root/files.txt"
}
in_root 'dpkg -r tibbo-bonkle >/dev/null'
left=$(left_behind)
[[ -z $left ]] || { echo "left behind after dpkg -r:"; echo "$left"; exit 1; }
# With no configuration files there is nothing more to purge; when there is,
# --purge must take it.
if [[ $(in_root "dpkg-query -W -f='\${db:Status-Abbrev}' tibbo-bonkle 2>/dev/null" || true) == rc* ]]; then
  in_root 'dpkg --purge tibbo-bonkle >/dev/null'
fi
status=$(in_root "dpkg-query -W -f='\${db:Status-Abbrev}' tibbo-bonkle 2>/dev/null" || true)
[[ -z $status || $status == un* || $status == pn* ]] || { echo "dpkg still knows tibbo-bonkle: $status"; exit 1; }
echo "dpkg -r removed all $(grep -c . "$root/files.txt") of its paths; dpkg knows it no more"

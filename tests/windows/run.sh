#!/usr/bin/env bash
# The Windows edition's checks, after scripts/windows.sh: in a Wine prefix
# made for this run, the .exe's make-up, the storage check, the zip unpacked,
# the window test and the cross-edition table against the native release
# build. Usage: tests/windows/run.sh [SCREENSHOT.png]
# (default build/windows/windows_main_menu.png; docs/screens/ keeps the
# committed one).
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
cd "$repo"
shot=${1:-build/windows/windows_main_menu.png}
exe=build/windows/TibboBonkle.exe
[[ -f $exe ]] || { echo "no $exe: run scripts/windows.sh first"; exit 1; }
cmake --build build/release --target tibbo-bonkle -j"${TB_JOBS:-6}" >/dev/null

export WINEDEBUG=-all
# Wine makes a Windows file name on disk in the locale's character set: in
# the C locale of a bare root or a CI job, a folder named "Zoë" cannot be
# made at all. Windows itself names files in Unicode.
export LC_ALL=C.UTF-8
# A fresh prefix each run, so no state of an earlier run can help; no Mono
# or Gecko installer prompts in it.
WINEPREFIX=$(mktemp -d)
export WINEPREFIX WINEDLLOVERRIDES="mscoree,mshtml="
trap 'wineserver -k 2>/dev/null || true; rm -rf "$WINEPREFIX"' EXIT
# wineboot needs a display for its first start.
( source scripts/private_display.sh
  work=$(mktemp -d)
  start_private_display "$work"
  wineboot -i >/dev/null 2>&1 || true
  wineserver -w
  kill "$private_display_pid"
  rm -rf "$work" )

# What a player downloading a small game expects of the .exe: no console
# window (the GUI subsystem), its icon and version inside, and no DLL to
# find beside it (only Windows' own).
fail() { echo "FAIL: $*"; exit 1; }
headers=$(x86_64-w64-mingw32-objdump -p "$exe")
grep -q "^Subsystem.*(Windows GUI)" <<<"$headers" || fail "the .exe is not a GUI program"
dlls=$(sed -n 's/^\s*DLL Name: //p' <<<"$headers" | tr 'A-Z' 'a-z' | sort -u)
for dll in $dlls; do
  case $dll in
    advapi32.dll|gdi32.dll|imm32.dll|kernel32.dll|oleaut32.dll|setupapi.dll|shell32.dll|user32.dll|\
    version.dll|winmm.dll|msvcrt.dll|ole32.dll|dinput8.dll|xinput1_4.dll|hid.dll|cfgmgr32.dll) ;;
    *) fail "the .exe needs $dll, which Windows does not have" ;;
  esac
done
resources=$(wrestool -l "$exe")
grep -q "type=group_icon" <<<"$resources" || fail "no icon in the .exe"
grep -q "type=version" <<<"$resources" || fail "no version information in the .exe"
echo "ok: a GUI .exe with its icon and version, needing only Windows' DLLs ($(wc -w <<<"$dlls"))"

# The files beside the save, by the Windows edition's own storage.
wine build/windows/tests/windows/windows_storage_check.exe || fail "the storage check failed"

# The zip as a player gets it: unpacked anywhere, the .exe finds its data
# beside it, and the player's README and the licences are there.
zip=$(ls build/windows/TibboBonkle-*-win64.zip | tail -n 1)
unpacked=$(mktemp -d)
trap 'wineserver -k 2>/dev/null || true; rm -rf "$WINEPREFIX" "$unpacked"' EXIT
unzip -q "$zip" -d "$unpacked"
folder=$(ls -d "$unpacked"/TibboBonkle-*)
for f in TibboBonkle.exe README.txt data/sprites.tbl licenses/SDL2.txt licenses/FreeType.txt; do
  [[ -f $folder/$f ]] || fail "$(basename "$zip") holds no $f"
done
(cd "$unpacked" && wine "$folder/TibboBonkle.exe" --headless --seed 1 --frames 300 \
   --dump-state "$unpacked/dump.json" 2>/dev/null) || fail "the unpacked .exe exited with $?"
grep -q '"name": "room_MainMenu"' "$unpacked/dump.json" || fail "the unpacked .exe did not reach the main menu"
echo "ok: $(basename "$zip") unpacked: the .exe found its data and reached the main menu"
# Wine's desktop process of that displayless run would serve the window
# test too, and cannot make windows: its server ends first.
wineserver -w

tests/windows/wine_window.sh "$exe" "$shot"
tests/windows/cross_edition.sh build/release/tibbo-bonkle "$exe"

#!/usr/bin/env bash
# The same game on Linux and on Windows (under Wine), compared byte for byte:
# 1. every run of the golden table (tests/golden/cases.txt: menu walks, a
#    shop purchase, autoplayed games to game over, a game with pad and key
#    input, phones) by both builds: the same dump, the same save folder;
# 2. replays recorded by the Linux build (headless from input scripts, and
#    one played in a real window with synthetic X input) played by the
#    Windows build: the dump and the save folder of the recorded run;
# 3. start-ups on a tampered and on a damaged save (saves/): the same dump
#    and the same folder afterwards.
# Nothing is loosened: one differing byte fails the run.
# Usage: cross_edition.sh LINUX_BINARY WINDOWS_EXE
# WINEPREFIX: the Wine prefix to use (run.sh makes one per run).
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
golden=$here/../golden
linux=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
exe=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
export WINEDEBUG=-all
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
compared=0
differed=0

# Compares two run folders (dump.json and save/): prints each file that
# differs, with its first differing byte and a little text each side.
same_run() {
  local what=$1 a=$2 b=$3 report line file at from
  report=$(diff -rq "$a" "$b" 2>&1) && return 0
  echo "DIFFERS: $what"
  while read -r line; do
    echo "  $line"
    file=$(sed -n 's/^Files \(.*\) and .* differ$/\1/p' <<<"$line")
    [[ -n $file ]] || continue
    at=$(cmp "$file" "${b}${file#"$a"}" | sed -n 's/.* byte \([0-9]*\).*/\1/p')
    [[ -n $at ]] || continue
    from=$((at > 60 ? at - 60 : 1))
    echo "    at byte $at, linux:   ...$(tail -c +"$from" "$file" | head -c 120 | tr '\n' ' ')..."
    echo "    at byte $at, windows: ...$(tail -c +"$from" "${b}${file#"$a"}" | head -c 120 | tr '\n' ' ')..."
  done <<<"$report"
  return 1
}

count() {
  compared=$((compared + 1))
  if same_run "$@"; then echo "same: $1"; else differed=$((differed + 1)); fi
}

# 1. The golden table on both editions.
while read -r name input args; do
  [[ -z "$name" || "$name" == \#* ]] && continue
  extra=()
  [[ "$input" != "-" ]] && extra=(--input "$golden/input/$input")
  for edition in linux windows; do
    save=$out/$edition/.save/${name%%.*}
    run=$out/$edition/$name
    mkdir -p "$save" "$run/save"
    game=("$linux")
    [[ $edition == windows ]] && game=(wine "$exe")
    # shellcheck disable=SC2086 # the arguments are words of the table
    "${game[@]}" $args "${extra[@]}" --save-dir "$save" --dump-state "$run/dump.json" \
      2>"$run.stderr" || echo "$edition $name: exit code $? (stderr: $(tail -3 "$run.stderr"))"
    cp -p "$save"/* "$run/save/" 2>/dev/null
  done
  count "golden $name" "$out/linux/$name" "$out/windows/$name"
done <"$golden/cases.txt"

# 2. Replays recorded on Linux, played on Windows.
# replay NAME: $out/rec/NAME/run.replay and the recorded run's dump and save
# are there; the Windows build plays it into $out/play/NAME.
replay() {
  local name=$1 rec=$out/rec/$1 play=$out/play/$1
  mkdir -p "$play/save"
  wine "$exe" --headless --replay "$rec/run.replay" --save-dir "$play/save" \
    --dump-state "$play/dump.json" 2>"$play.stderr" || echo "windows replay $name: exit code $?"
  count "replay $name (recorded on Linux, played on Windows)" "$rec/run" "$play"
}

for input in shop padkeys; do
  rec=$out/rec/$input
  mkdir -p "$rec/run/save"
  "$linux" --headless --seed 11 --frames 2400 --input "$golden/input/$input.txt" \
    --save-dir "$rec/run/save" --record "$rec/run.replay" --dump-state "$rec/run/dump.json" 2>/dev/null \
    || echo "linux recording $input: exit code $?"
  replay "$input"
done

# A run played by "a person" in the Linux build's real window, on a private
# display: Play, Next in the shop, space to launch, the right arrow held.
if command -v Xvfb >/dev/null && command -v xdotool >/dev/null; then
  rec=$out/rec/window
  mkdir -p "$rec/run/save"
  (
    source "$here/../../scripts/private_display.sh"
    start_private_display "$rec"
    "$linux" --seed 9 --no-vsync --save-dir "$rec/run/save" --record "$rec/run.replay" \
      --dump-state "$rec/run/dump.json" 2>"$rec/log" &
    live=$!
    waits() { for _ in $(seq 600); do grep -q "^scene [0-9]* $1 " "$rec/log" && return 0; sleep 0.05; done; return 1; }
    win=$(xdotool search --sync --name "Tibbo Bonkle" | head -1)
    xdotool windowfocus --sync "$win" 2>/dev/null || true
    eval "$(xdotool getwindowgeometry --shell "$win")"
    px() { awk -v v="$1" -v w="$WIDTH" 'BEGIN { printf "%d", v * w / 768 }'; }
    # Clicks at (x, y) each second until scene $1 begins: buttons take
    # presses after a number of the game's frames, which a loaded machine
    # may not have run yet.
    click_until() {
      for _ in $(seq 30); do
        grep -q "^scene [0-9]* $1 " "$rec/log" && return 0
        xdotool mousemove --window "$win" "$(px "$2")" "$(px "$3")" mousedown 1 mouseup 1
        sleep 1
      done
      return 1
    }
    waits room_MainMenu && sleep 1.5
    click_until room_Shop 384 270   # Play
    sleep 1.2
    click_until 'room_Game[12]' 640 966   # the shop's Next
    sleep 1.5
    xdotool key space
    sleep 0.3
    xdotool keydown Right; sleep 0.5; xdotool keyup Right
    sleep 1
    kill -TERM "$live"
    wait "$live"
    kill "$private_display_pid"
  )
  rm -f "$rec/display" "$rec/log"
  # The window's place on the screen is no part of the game: a headless
  # replay has no window to keep.
  rm -f "$rec/run/save/window.ini"
  if grep -q "key_down right" "$rec/run.replay" 2>/dev/null; then
    replay window
  else
    echo "DIFFERS: the window's recording holds no right arrow: the window run went wrong"
    compared=$((compared + 1)) differed=$((differed + 1))
  fi
else
  echo "no Xvfb or xdotool: the replay recorded in a window is left out"
fi

# 3. Start-ups on a save a player could have: one whose copies of a number
#    disagree (reset and written back) and one that is not INI at all (set
#    aside as .damaged, a fresh save begun): the same folder on both.
for fixture in "$here"/saves/*/; do
  name=$(basename "$fixture")
  for edition in linux windows; do
    run=$out/saves/$edition/$name
    mkdir -p "$run"
    cp -r "$fixture" "$run/save"
    game=("$linux")
    [[ $edition == windows ]] && game=(wine "$exe")
    "${game[@]}" --headless --seed 1 --date 2026-03-14 --frames 400 --save-dir "$run/save" \
      --dump-state "$run/dump.json" 2>/dev/null || echo "$edition save $name: exit code $?"
  done
  count "start-up on the $name save" "$out/saves/linux/$name" "$out/saves/windows/$name"
done

echo "cross-edition: $compared runs compared, $((compared - differed)) identical"
(( compared > 0 && differed == 0 ))

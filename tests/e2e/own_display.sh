#!/usr/bin/env bash
# Runs a command on a private Xvfb server of its own (1280x1024, 24 bits):
# windows of other tests can neither take its focus (which pauses the game)
# nor cover it. Usage: own_display.sh COMMAND [ARGS...]
set -u
work=$(mktemp -d)
exec 5>"$work/display"
Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 200); do [[ -s $work/display ]] && break; sleep 0.02; done
export DISPLAY=":$(head -1 "$work/display")"
"$@"
code=$?
kill "$xvfb" 2>/dev/null
wait "$xvfb" 2>/dev/null
rm -rf "$work"
exit $code

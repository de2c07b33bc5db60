#!/usr/bin/env bash
# Runs a command on a private Xvfb server of its own (1280x1024, 24 bits):
# windows of other tests can neither take its focus (which pauses the game)
# nor cover it. Usage: own_display.sh COMMAND [ARGS...]
set -u
source "$(dirname "$0")/../../scripts/private_display.sh"
work=$(mktemp -d)
start_private_display "$work"
"$@"
code=$?
kill "$private_display_pid" 2>/dev/null
wait "$private_display_pid" 2>/dev/null
rm -rf "$work"
exit $code

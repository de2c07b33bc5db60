# Sourced by the real-window tests and benchmarks: a private Xvfb server
# (1280x1024, 24 bits) on the first free display. Its pointer and keyboard
# focus are its own: other tests' windows can neither take the focus (which
# pauses a game) nor cover the window. It does not reset when its last
# client leaves, as a desktop's server does not: a reset races the next
# client's connection (a game started again, the window manager started
# after a game), which then fails to open the display.
#
# start_private_display DIR: starts it, with its display number written in
# DIR/display; sets DISPLAY and private_display_pid (kill it when done).
#
# start_private_window_manager: starts openbox on it, sets private_wm_pid,
# and returns once openbox manages windows (1 if it did not within 60 s, with
# what openbox said on the standard error).
start_private_display() {
  exec 5>"$1/display"
  Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp -noreset >/dev/null 2>&1 &
  private_display_pid=$!
  exec 5>&-
  for _ in $(seq 250); do [[ -s $1/display ]] && break; sleep 0.02; done
  export DISPLAY=":$(head -1 "$1/display")"
  private_display_dir=$1
}

# Openbox claims the display first and loads its theme (fonts) after,
# holding every map request meanwhile; SDL waits for its window to be
# mapped, so a game started in between hangs before its first frame on a
# busy machine. The desktops' properties are set after the theme, just
# before it manages windows.
start_private_window_manager() {
  local log=$private_display_dir/openbox.log
  openbox --sm-disable >"$log" 2>&1 &
  private_wm_pid=$!
  local props
  for _ in $(seq 1200); do
    props=$(xprop -root _OB_THEME _NET_NUMBER_OF_DESKTOPS 2>/dev/null || true)
    grep -q '^_OB_THEME(' <<<"$props" && grep -q '^_NET_NUMBER_OF_DESKTOPS(' <<<"$props" && return 0
    kill -0 "$private_wm_pid" 2>/dev/null || break
    sleep 0.05
  done
  echo "openbox said: $(tr '\n' ' ' <"$log")" >&2
  return 1
}

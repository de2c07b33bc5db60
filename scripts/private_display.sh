# Sourced by the real-window tests and benchmarks: a private Xvfb server
# (1280x1024, 24 bits) on the first free display. Its pointer and keyboard
# focus are its own: other tests' windows can neither take the focus (which
# pauses a game) nor cover the window.
#
# start_private_display DIR: starts it, with its display number written in
# DIR/display; sets DISPLAY and private_display_pid (kill it when done).
start_private_display() {
  exec 5>"$1/display"
  Xvfb -displayfd 5 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
  private_display_pid=$!
  exec 5>&-
  for _ in $(seq 250); do [[ -s $1/display ]] && break; sleep 0.02; done
  export DISPLAY=":$(head -1 "$1/display")"
}

# shellcheck shell=bash
# Sourced by the window tests: a scratch folder, cleanup of the program and the
# X server, and, without a display, a private Xvfb on a display number of its
# own choosing, so that tests running side by side never share or race for one.
# X_SCREEN sets its size (default 1280x1024x24); X_WINDOW_MANAGER names a window
# manager command to run on it (default none: a bare X server).
# Sets: work, pid (the test's program, killed at exit), fail.
work=$(mktemp -d)
pid=""
xvfb=""
manager=""
cleanup() {
  if [[ -n "$pid" ]]; then kill "$pid" 2>/dev/null || true; fi
  if [[ -n "$manager" ]]; then kill "$manager" 2>/dev/null || true; fi
  if [[ -n "$xvfb" ]]; then kill "$xvfb" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*"
  # What the programs said, for a failure that shows only on a loaded machine.
  for file in "$work"/*.err; do
    if [[ -s "$file" ]]; then echo "--- $(basename "$file"):"; head -n 20 "$file"; fi
  done
  exit 1
}

for tool in xdotool import; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps --test)"
done
if [[ -z "${DISPLAY:-}" ]]; then
  command -v Xvfb >/dev/null || fail "Xvfb is missing (scripts/install-deps --test)"
  mkfifo "$work/display"
  Xvfb -displayfd 3 -screen 0 "${X_SCREEN:-1280x1024x24}" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.err" &
  xvfb=$!
  read -r -t 30 number <"$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.err")"
  export DISPLAY=":$number"
fi
if [[ -n "${X_WINDOW_MANAGER:-}" ]]; then
  read -ra manager_command <<<"$X_WINDOW_MANAGER"
  command -v "${manager_command[0]}" >/dev/null || fail "${manager_command[0]} is missing (scripts/install-deps --test)"
  "${manager_command[@]}" >"$work/manager.log" 2>&1 &
  manager=$!
  # It runs once it announces itself on the root window.
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    kill -0 "$manager" 2>/dev/null || fail "$X_WINDOW_MANAGER did not start: $(cat "$work/manager.log")"
    sleep 0.1
  done
fi
# In sanitizer builds: the libraries behind a window (D-Bus, X drivers) keep
# allocations until the process ends, which the leak checker would report.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"

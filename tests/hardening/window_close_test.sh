#!/usr/bin/env bash
# Closing the window while the real program waits at a prompt (options screen,
# file name line, error screen, set-up dialogue) ends it with exit code 0 and
# nothing on standard output: the program did not end on its own.
#   window_close_test.sh PNG_COMPARE CLOSE_WINDOW PROGRAM
set -euo pipefail
compare=$(realpath "$1")
close_window=$(realpath "$2")
program=$(realpath "$3")

source "$(dirname "$0")/../support/x_session.sh"
cd "$work"

# close_at NAME "KEYS" [PROGRAM ARGUMENTS...]: the keys bring the program
# to a prompt; once the window shows it as the headless run does, it is closed.
close_at() {
  local name=$1 keys=$2
  shift 2
  mkdir "$name"
  echo "$keys @snap prompt" >"$name/keys"
  "$program" --headless --seed 1 --keys "$name/keys" --snap-dir "$name" "$@" >/dev/null 2>&1 || true
  [[ -e "$name/prompt.png" ]] || fail "$name: the headless run did not reach the prompt"
  mkdir "$name/window"
  "$program" --scale 1 --seed 1 --keys "$name/keys" --snap-dir "$name/window" "$@" >"$name/out" 2>"$name/err" &
  pid=$!
  local window
  window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Veltrix' 2>/dev/null | head -1 || true)
  [[ -n "$window" ]] || fail "$name: no window titled Veltrix"
  local shown=""
  for _ in $(seq 300); do
    # A frame not yet drawn is all black, which a scaled comparison would pass.
    if import -window "$window" "$work/shot.png" 2>/dev/null && ! "$compare" --blank "$work/shot.png" &&
       "$compare" --scaled "$work/shot.png" "$name/prompt.png" 2>/dev/null; then
      shown=yes
      break
    fi
    sleep 0.1
  done
  [[ -n "$shown" ]] || fail "$name: the window never showed the prompt"
  "$close_window" "$window"
  local code=""
  for _ in $(seq 300); do
    if ! kill -0 "$pid" 2>/dev/null; then
      code=0
      wait "$pid" || code=$?
      break
    fi
    sleep 0.1
  done
  pid=""
  [[ -n "$code" ]] || fail "$name: the program did not end after the window was closed"
  [[ $code -eq 0 ]] || fail "$name: closing ended with exit code $code: $(cat "$name/err")"
  [[ ! -s "$name/out" ]] || fail "$name: closing the window printed: $(head -3 "$name/out")"
  echo "ok: closing the window at the $name ends with 0"
}

close_at options "Return Space"
close_at file-name "Return l"
close_at error-screen 'Return l "nodir/x.pov" Return'
close_at dialogue "" --adapter mcga

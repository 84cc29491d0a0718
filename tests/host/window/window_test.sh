#!/usr/bin/env bash
# The window front end under X: a program in a real window, keys typed with
# xdotool, screenshots compared with headless snapshots.
#   window_test.sh PNG_COMPARE CLOSE_WINDOW demo DEMO         our small test program:
#     picture, keys, closing, one script alike headless and in the window
#   window_test.sh PNG_COMPARE CLOSE_WINDOW program PROGRAM   the real program:
#     help screen, figure, Esc
set -euo pipefail
compare=$1
close_window=$2
mode=$3
program=$4

source "$(dirname "$0")/../../support/x_session.sh"

# start NAME ARGUMENTS...: the program in a window at 640x480, output kept as NAME.out and NAME.err.
start() {
  local name=$1
  shift
  "$program" --scale 1 "$@" >"$work/$name.out" 2>"$work/$name.err" &
  pid=$!
}

# find_window: the window is up, has the keyboard focus and shows its first frame.
find_window() {
  window=$(timeout 30 xdotool search --sync --onlyvisible --name '^Veltrix$' 2>/dev/null | head -1 || true)
  [[ -n "$window" ]] || fail "no window titled Veltrix"
  for _ in $(seq 300); do
    xdotool windowfocus "$window" 2>/dev/null || true
    if [[ "$(xdotool getwindowfocus 2>/dev/null)" == "$window" ]] &&
       import -window "$window" "$work/first.png" 2>/dev/null && ! "$compare" --blank "$work/first.png"; then
      return 0
    fi
    kill -0 "$pid" 2>/dev/null || fail "the program ended before its window was ready"
    sleep 0.1
  done
  fail "the window did not take the focus or show a frame"
}

# finish: waits up to 30 s for the program to end; its exit code goes to $code.
finish() {
  for _ in $(seq 300); do
    if ! kill -0 "$pid" 2>/dev/null; then
      code=0
      wait "$pid" || code=$?
      pid=""
      return 0
    fi
    sleep 0.1
  done
  fail "the program did not end"
}

# screen_shows [--scaled] REFERENCE.png: the window shows the picture, pixel for pixel or
# scaled to the window (retried while it draws).
screen_shows() {
  for _ in $(seq 150); do
    if import -window "$window" "$work/shot.png" 2>/dev/null &&
       "$compare" "${@:1:$#-1}" "$work/shot.png" "${@: -1}" 2>"$work/compare.err"; then
      return 0
    fi
    sleep 0.1
  done
  fail "the window does not show ${*: -1}: $(cat "$work/compare.err")"
}

passed=0
pass() {
  echo "ok: $*"
  passed=$((passed + 1))
}

demo_program() {
  # 1. The picture in the window is the headless snapshot of the same screen.
  mkdir "$work/reference"
  echo 'g @snap picture Esc' >"$work/picture.keys"
  "$program" --headless --keys "$work/picture.keys" --snap-dir "$work/reference" >/dev/null
  start picture
  find_window
  xdotool key g
  screen_shows "$work/reference/picture.png"
  xdotool key Escape
  finish
  [[ $code -eq 0 ]] || fail "Esc ended with exit code $code"
  pass "the window shows the graphics page; Esc ends with 0"

  # 2. Real keys reach the program as PC key codes; Alt+Return does not.
  start keys
  find_window
  xdotool key a shift+b Up F1 alt+x alt+Return alt+Return Return
  xdotool key Escape
  finish
  [[ $code -eq 0 ]] || fail "Esc ended with exit code $code"
  expected=$(printf '%s\n' 'Veltrix window test: G graphics, T text, Esc end' 'key 97' 'key 66 shift' 'key 0 72' \
    'key 0 59' 'key 0 45' 'key 13')
  [[ "$(cat "$work/keys.out")" == "$expected" ]] || fail "keys logged: $(cat "$work/keys.out")"
  pass "keys typed in the window arrive as PC key codes"

  # 3. Closing the window ends the program with exit code 0.
  start close
  find_window
  "$close_window" "$window"
  finish
  [[ $code -eq 0 ]] || fail "closing ended with exit code $code"
  pass "closing the window ends with 0"

  # 4. One key script, the same snapshots headless and in the window.
  printf '%s\n' '@snap text a Shift+b Up @snap logged g @snap picture t @wait 200 @snap back Esc' >"$work/same.keys"
  mkdir "$work/headless" "$work/window"
  "$program" --headless --keys "$work/same.keys" --snap-dir "$work/headless" >"$work/headless.out"
  start window --keys "$work/same.keys" --snap-dir "$work/window"
  finish
  [[ $code -eq 0 ]] || fail "the scripted window run ended with exit code $code: $(cat "$work/window.err")"
  for file in text.txt text.png logged.txt logged.png picture.png back.txt back.png; do
    cmp -s "$work/headless/$file" "$work/window/$file" || fail "$file differs between headless and window"
  done
  [[ ! -e "$work/window/picture.txt" ]] || fail "a graphics snapshot has no text file"
  cmp -s "$work/headless.out" "$work/window.out" || fail "the text left at the end differs"
  pass "the same key script gives the same snapshots headless and in the window"
}

# The real program: the help screen, then the figure, as headless with the same seed.
real_program() {
  mkdir "$work/reference"
  echo '@snap help x @snap view Esc' >"$work/view.keys"
  "$program" --headless --seed 7 --keys "$work/view.keys" --snap-dir "$work/reference" >/dev/null
  start veltrix --seed 7
  find_window
  screen_shows --scaled "$work/reference/help.png"
  xdotool key x
  screen_shows --scaled "$work/reference/view.png"
  xdotool key Escape
  finish
  [[ $code -eq 0 ]] || fail "Esc ended with exit code $code"
  [[ "$(cat "$work/veltrix.out")" == "Bye" ]] || fail "the program left: $(cat "$work/veltrix.out")"
  pass "the program shows its help screen and the figure in the window; Esc ends with 0 and Bye"
}

case $mode in
  demo) demo_program ;;
  program) real_program ;;
  *) fail "unknown mode $mode" ;;
esac
echo "$passed passed, 0 failed"

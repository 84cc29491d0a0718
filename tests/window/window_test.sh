#!/usr/bin/env bash
# The window front end under X: a program in a real window, keys typed with
# xdotool, screenshots compared with headless snapshots.
#   window_test.sh PNG_COMPARE CLOSE_WINDOW demo DEMO         our small test program:
#     picture, keys, closing, one script alike headless and in the window
#   window_test.sh PNG_COMPARE CLOSE_WINDOW program PROGRAM   the real program:
#     help screen, figure, Esc
#   window_test.sh PNG_COMPARE CLOSE_WINDOW desktop PROGRAM   the real program on a
#     1600x1200 screen (with X_WINDOW_MANAGER, under that window manager): sharp
#     scaling at three window sizes, Alt+Enter there and back, a scale that does
#     not fit, --fullscreen, the icon
#   window_test.sh PNG_COMPARE CLOSE_WINDOW capture PROGRAM GIF_FRAMES   the capture
#     keys: a screenshot and a recording, read back and compared with snapshots
#   window_test.sh PNG_COMPARE CLOSE_WINDOW session PROGRAM   a session of keys and
#     mouse drags saved with Ctrl+F8 and replayed headless to the same picture
#   window_test.sh PNG_COMPARE CLOSE_WINDOW mesh PROGRAM VELTRIX_GEN   Ctrl+F7: the
#     figure on the screen as 3MF and as OBJ, the bytes veltrix-gen writes of it
#   window_test.sh PNG_COMPARE CLOSE_WINDOW window-size PROGRAM GIF_FRAMES   the
#     capture keys at the size of a resized window (--capture-height window), and
#     the L key's scene named on standard error
set -euo pipefail
compare=$1
close_window=$2
mode=$3
program=$4
gif_frames=${5:-}

source "$(dirname "$0")/../support/x_session.sh"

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
  fail "the window does not show ${*: -1} at $(geometry 2>/dev/null | cut -d" " -f3,4 | tr " " x): $(cat "$work/compare.err")"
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
  [[ ! -s "$work/close.out" ]] || fail "closing the window printed: $(cat "$work/close.out")"
  pass "closing the window ends with 0 and prints nothing"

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

# geometry: the window's place and size as "X Y WIDTH HEIGHT".
geometry() {
  xwininfo -id "$window" | awk '/Absolute upper-left X/ {x=$NF} /Absolute upper-left Y/ {y=$NF}
    /Width:/ {w=$NF} /Height:/ {h=$NF} END {print x, y, w, h}'
}

# has_size WIDTH HEIGHT: the window reaches that size (retried while the window manager works).
has_size() {
  for _ in $(seq 100); do
    read -r _ _ width height <<<"$(geometry)"
    [[ "$width $height" == "$1 $2" ]] && return 0
    sleep 0.1
  done
  fail "the window is ${width}x$height, not $1x$2"
}

# to_mesh: from the help screen to the mesh, a key at a time.
to_mesh() {
  screen_shows --scaled "$help"
  local step=0
  for key in x Return Return Return; do
    xdotool key "$key"
    [[ $step -lt 3 ]] && screen_shows --scaled "$work/reference/step$step.png"
    step=$((step + 1))
  done
  screen_shows --scaled "$mesh"
}

# The real program on a 1600x1200 screen: a 640x350 mesh as the headless
# snapshot shows it, scaled sharp to whatever size the window has.
desktop_program() {
  mkdir "$work/reference"
  echo '@snap help x @snap step0 Return @snap step1 Return @snap step2 Return @snap mesh Esc' >"$work/mesh.keys"
  "$program" --headless --seed 7 --keys "$work/mesh.keys" --snap-dir "$work/reference" >/dev/null
  mesh=$work/reference/mesh.png
  # A key typed while the program draws may be flushed, as on the PC: each key
  # goes once the picture before it shows.
  help=$work/reference/help.png

  # 1. Sharp at 1280x960 and at two sizes that are no whole multiple.
  start desktop --seed 7 --scale 2
  find_window
  has_size 1280 960
  to_mesh
  for size in "1024 768" "800 600"; do
    read -r target_width target_height <<<"$size"
    xdotool windowsize --sync "$window" "$target_width" "$target_height" 2>/dev/null ||
      xdotool windowsize "$window" "$target_width" "$target_height"
    has_size "$target_width" "$target_height"
    screen_shows --scaled "$mesh"
  done
  pass "the mesh is scaled sharp at 1280x960, 1024x768 and 800x600"

  # 2. Alt+Enter: the whole screen, then the window again, each time with the picture.
  xdotool windowsize "$window" 1280 960
  has_size 1280 960
  for round in 1 2; do
    xdotool key alt+Return
    has_size 1600 1200
    read -r x y _ _ <<<"$(geometry)"
    [[ "$x $y" == "0 0" ]] || fail "full screen at $x,$y (round $round)"
    screen_shows --scaled "$mesh"
    xdotool key alt+Return
    has_size 1280 960
    screen_shows --scaled "$mesh"
  done
  xdotool key Escape
  finish
  [[ $code -eq 0 ]] || fail "Esc ended with exit code $code"
  pass "Alt+Enter switches to full screen and back, twice"

  # 3. The icon is on the window.
  start icon --seed 7
  find_window
  # The program's own window: a window manager may still hold the last one's.
  window=$(xdotool search --onlyvisible --pid "$pid" --name '^Veltrix$' 2>/dev/null | head -1 || true)
  # (Read whole: grep -q would end the pipe early, and xprop's SIGPIPE fail it.)
  for _ in $(seq 50); do
    [[ "$(xprop -id "$window" _NET_WM_ICON 2>&1)" == *'Icon (64 x 64)'* ]] && break
    sleep 0.1
  done
  [[ "$(xprop -id "$window" _NET_WM_ICON 2>&1)" == *'Icon (64 x 64)'* ]] || fail "the window has no 64x64 icon"
  pass "the window carries the icon"
  "$close_window" "$window"
  finish

  # 4. A scale too large for the screen is reduced, with a note.
  start large --seed 7 --scale 3
  find_window
  has_size 1280 960
  grep -q -- '--scale 3 does not fit the desktop of 1600x1200; using --scale 2' "$work/large.err" ||
    fail "no note on standard error: $(cat "$work/large.err")"
  "$close_window" "$window"
  finish
  pass "--scale 3 on 1600x1200 opens at scale 2 with a note"

  # 5. --fullscreen starts on the whole screen.
  start full --seed 7 --fullscreen
  find_window
  has_size 1600 1200
  to_mesh
  xdotool key Escape
  finish
  [[ $code -eq 0 ]] || fail "Esc ended with exit code $code"
  pass "--fullscreen shows the mesh on the whole screen"
}

# wait_for FILE: the program names the file as written within 10 s (the file
# itself shows earlier: its number is claimed before the picture is in it).
wait_for() {
  for _ in $(seq 100); do
    grep -qsF -- "written: $1" "$work"/*.err && return 0
    sleep 0.1
  done
  fail "$1 was not written: $(cat "$work"/*.err)"
}

# title_is TEXT: the window's title becomes TEXT within 10 s.
title_is() {
  for _ in $(seq 100); do
    [[ "$(xdotool getwindowname "$window" 2>/dev/null)" == "$1" ]] && return 0
    sleep 0.1
  done
  fail "the title is \"$(xdotool getwindowname "$window")\", not \"$1\""
}

# Ctrl+F5 and Ctrl+F6 in the window of the real program, in the mode's own
# pixels, so that the files equal the headless snapshots of the same screens.
capture_keys() {
  local figure_title="Veltrix - Middle Triangle, 0 iterations, 1 triangle, Solid Mesh"
  mkdir "$work/reference" "$work/captures" "$work/frames"
  echo 'x @snap view Right @snap right Esc' >"$work/view.keys"
  "$program" --headless --seed 7 --keys "$work/view.keys" --snap-dir "$work/reference" >/dev/null
  echo keep >"$work/captures/veltrix-0002.png"
  start capture --seed 7 --capture-dir "$work/captures" --capture-aspect native
  find_window
  xdotool key x
  screen_shows --scaled "$work/reference/view.png"
  xdotool key ctrl+F5
  wait_for "$work/captures/veltrix-0001.png"
  "$compare" "$work/captures/veltrix-0001.png" "$work/reference/view.png" || fail "the screenshot is not the figure"
  pass "Ctrl+F5 writes the screen as veltrix-0001.png"

  title_is "$figure_title"
  xdotool key ctrl+F6
  title_is "$figure_title (recording)"
  xdotool key Right
  screen_shows --scaled "$work/reference/right.png"
  xdotool key ctrl+F6
  title_is "$figure_title"
  wait_for "$work/captures/veltrix-0001.gif"
  frames=$("$gif_frames" "$work/captures/veltrix-0001.gif" "$work/frames") || fail "the recording cannot be read"
  [[ "${frames%% *}" == 2 ]] || fail "the recording has frames and delays $frames, not the figure and its turn"
  "$compare" "$work/frames/frame-1.png" "$work/reference/view.png" || fail "the first frame is not the figure"
  "$compare" "$work/frames/frame-2.png" "$work/reference/right.png" || fail "the second frame is not the turn"
  pass "Ctrl+F6 records while the title says so: the figure, then its turn"

  xdotool key ctrl+F5
  wait_for "$work/captures/veltrix-0003.png"
  [[ "$(cat "$work/captures/veltrix-0002.png")" == keep ]] || fail "veltrix-0002.png was overwritten"
  # A recording still running when the program ends is written.
  xdotool key ctrl+F6
  title_is "$figure_title (recording)"
  xdotool key Escape
  finish
  [[ $code -eq 0 ]] || fail "Esc ended with exit code $code"
  [[ "$(cat "$work/capture.out")" == "Bye" ]] || fail "the capture keys reached the program: $(cat "$work/capture.out")"
  "$gif_frames" "$work/captures/veltrix-0002.gif" "$work/frames" >/dev/null || fail "the last recording cannot be read"
  expected=$(printf '%s\n' "screenshot written: $work/captures/veltrix-0001.png" "recording started" \
    "recording written: $work/captures/veltrix-0001.gif" "screenshot written: $work/captures/veltrix-0003.png" \
    "recording started" "recording written: $work/captures/veltrix-0002.gif")
  [[ "$(cat "$work/capture.err")" == "$expected" ]] || fail "stderr said: $(cat "$work/capture.err")"
  pass "stderr names each file; an existing number is skipped, never overwritten; the end writes a recording"

  # By default the keys capture the screen as the window shows it: 4:3, 640x480.
  mkdir "$work/reference43" "$work/captures43"
  "$program" --headless --seed 7 --keys "$work/view.keys" --snap-dir "$work/reference43" --capture-aspect 4:3 >/dev/null
  start capture43 --seed 7 --capture-dir "$work/captures43"
  find_window
  xdotool key x
  screen_shows --scaled "$work/reference/view.png"
  xdotool key ctrl+F5
  wait_for "$work/captures43/veltrix-0001.png"
  "$compare" "$work/captures43/veltrix-0001.png" "$work/reference43/view.png" ||
    fail "the default screenshot is not the 4:3 snapshot"
  xdotool key Escape
  finish
  pass "the default screenshot is the 4:3 picture, as @snap gives it with --capture-aspect 4:3"
}

# Ctrl+F7 in the window: the first figure as veltrix-gen writes it welded in the
# solid mesh's colours, numbered like the captures; the program never sees the key.
mesh_key() {
  local gen=$gif_frames
  mkdir "$work/reference" "$work/captures"
  "$gen" --format 3mf --weld --colours solid -o "$work/reference/veltrix-0001.3mf"
  "$gen" --format obj --weld --colours solid -o "$work/reference/veltrix-0001.obj"
  echo keep >"$work/captures/veltrix-0001.3mf"
  start mesh --seed 7 --capture-dir "$work/captures"
  find_window
  xdotool key ctrl+F7
  xdotool key x
  title_is "Veltrix - Middle Triangle, 0 iterations, 1 triangle, Solid Mesh"
  xdotool key ctrl+F7
  wait_for "$work/captures/veltrix-0002.3mf"
  cmp -s "$work/captures/veltrix-0002.3mf" "$work/reference/veltrix-0001.3mf" ||
    fail "the 3MF file is not veltrix-gen's of the figure"
  [[ "$(cat "$work/captures/veltrix-0001.3mf")" == keep ]] || fail "veltrix-0001.3mf was overwritten"
  xdotool key Escape
  finish
  [[ $code -eq 0 ]] || fail "Esc ended with exit code $code"
  [[ "$(cat "$work/mesh.out")" == "Bye" ]] || fail "the mesh key reached the program: $(cat "$work/mesh.out")"
  expected=$(printf '%s\n' "cannot write the figure: no figure is on the screen" \
    "mesh written: $work/captures/veltrix-0002.3mf")
  [[ "$(cat "$work/mesh.err")" == "$expected" ]] || fail "stderr said: $(cat "$work/mesh.err")"
  pass "Ctrl+F7 writes the figure as veltrix-gen's 3MF file, in the next free number, and names it"

  start obj --seed 7 --capture-dir "$work/captures" --mesh-format obj
  find_window
  xdotool key x
  title_is "Veltrix - Middle Triangle, 0 iterations, 1 triangle, Solid Mesh"
  xdotool key ctrl+F7
  wait_for "$work/captures/veltrix-0001.obj"
  xdotool key Escape
  finish
  cmp -s "$work/captures/veltrix-0001.obj" "$work/reference/veltrix-0001.obj" ||
    fail "the OBJ file is not veltrix-gen's of the figure"
  cmp -s "$work/captures/veltrix-0001.mtl" "$work/reference/veltrix-0001.mtl" ||
    fail "the material file is not veltrix-gen's of the figure"
  pass "--mesh-format obj writes veltrix-gen's OBJ file and its material file beside it"
}

# png_size FILE: "WIDTHxHEIGHT" of a PNG, from its header.
png_size() {
  od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $3 * 256 + $4, $7 * 256 + $8 }'
}

# Ctrl+F5 and Ctrl+F6 with --capture-height window in a window resized to
# 1000x600: the 800x600 picture the window shows, pixel for pixel.
window_size_captures() {
  mkdir "$work/captures" "$work/frames" "$work/scenes"
  start sized --seed 7 --capture-dir "$work/captures" --capture-height window --files-dir "$work/scenes"
  find_window
  xdotool key x
  xdotool windowsize --sync "$window" 1000 600 2>/dev/null || xdotool windowsize "$window" 1000 600
  has_size 1000 600
  settled
  xdotool key ctrl+F5
  wait_for "$work/captures/veltrix-0001.png"
  [[ "$(png_size "$work/captures/veltrix-0001.png")" == 800x600 ]] ||
    fail "the screenshot is $(png_size "$work/captures/veltrix-0001.png"), not the window's 800x600"
  import -window "$window" "$work/window.png"
  convert "$work/window.png" -crop 800x600+100+0 +repage "$work/shown.png"
  "$compare" "$work/captures/veltrix-0001.png" "$work/shown.png" ||
    fail "the screenshot is not the picture the window shows"
  pass "Ctrl+F5 with --capture-height window writes the picture at the window's size, as shown"

  xdotool key ctrl+F6
  xdotool key Right
  settled
  xdotool key ctrl+F6
  wait_for "$work/captures/veltrix-0001.gif"
  "$gif_frames" "$work/captures/veltrix-0001.gif" "$work/frames" >/dev/null || fail "the recording cannot be read"
  [[ "$(png_size "$work/frames/frame-1.png")" == 800x600 ]] ||
    fail "the recording's frames are $(png_size "$work/frames/frame-1.png"), not 800x600"
  pass "Ctrl+F6 records at the size the window had when it started"

  xdotool key l Return
  for _ in $(seq 100); do
    grep -qsF "scene written: $work/scenes/veltrix.pov" "$work/sized.err" && break
    sleep 0.1
  done
  [[ -s "$work/scenes/veltrix.pov" ]] || fail "no scene in the files folder: $(cat "$work/sized.err")"
  grep -qxF "scene written: $work/scenes/veltrix.pov" "$work/sized.err" ||
    fail "stderr does not name the scene: $(cat "$work/sized.err")"
  pass "the L key's scene goes into the files folder and is named on standard error"
  xdotool key Return Escape
  finish
  [[ $code -eq 0 ]] || fail "Esc ended with exit code $code"
}

# settled: the window shows the same picture for half a second (the keys of a drag are typed one per redraw).
settled() {
  import -window "$window" "$work/before.png"
  for _ in $(seq 100); do
    sleep 0.5
    import -window "$window" "$work/after.png"
    cmp -s "$work/before.png" "$work/after.png" && return 0
    mv "$work/after.png" "$work/before.png"
  done
  fail "the window never settled"
}

# drag BUTTON DX DY: a drag from the middle of the window, in steps of 4 pixels.
drag() {
  local steps=$(( (${2#-} > ${3#-} ? ${2#-} : ${3#-}) / 4 ))
  xdotool mousemove --window "$window" 320 240 mousedown "$1"
  for step in $(seq "$steps"); do
    xdotool mousemove --window "$window" $((320 + $2 * step / steps)) $((240 + $3 * step / steps))
  done
  xdotool mouseup "$1"
}

# Keys, drags and the wheel in the window, saved with Ctrl+F8, replayed headless.
saved_session() {
  mkdir "$work/captures" "$work/replay"
  start session --seed 7 --capture-dir "$work/captures" --capture-aspect native
  find_window
  xdotool key x Return
  drag 1 40 -30
  drag 3 -27 0
  drag 2 70 0
  xdotool click 4 click 4 click 5
  settled
  import -window "$window" "${WINDOW_TEST_SHOTS:-$work}/drag.png"
  xdotool key ctrl+F8
  wait_for "$work/captures/veltrix-0001.keys"
  xdotool key ctrl+F5
  wait_for "$work/captures/veltrix-0001.png"
  xdotool key Escape
  finish
  [[ $code -eq 0 ]] || fail "Esc ended with exit code $code"
  keys=$(grep -v '^#' "$work/captures/veltrix-0001.keys")
  [[ "$keys" == "x Return Right Up Right Up Right PgUp*2 s e*2 x" ]] || fail "the session saved: $keys"
  pass "Ctrl+F8 saves the keys read, the mouse's as the keys they stand for"

  { cat "$work/captures/veltrix-0001.keys"; echo "@snap replay"; } >"$work/replay.keys"
  "$program" --headless --seed 7 --keys "$work/replay.keys" --snap-dir "$work/replay" >/dev/null 2>&1 || true
  "$compare" "$work/captures/veltrix-0001.png" "$work/replay/replay.png" ||
    fail "the replay does not end at the picture of the session"
  pass "the saved session replays headless to the same picture"
}

case $mode in
  demo) demo_program ;;
  session) saved_session ;;
  program) real_program ;;
  desktop) desktop_program ;;
  capture) capture_keys ;;
  mesh) mesh_key ;;
  window-size) window_size_captures ;;
  *) fail "unknown mode $mode" ;;
esac
echo "$passed passed, 0 failed"

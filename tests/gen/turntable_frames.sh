#!/usr/bin/env bash
# veltrix-gen's turntable as numbered PNG files against its GIF, played back
# by giflib: the same frames pixel for pixel about each axis, numbered from 0;
# the GIF's delays at a given rate; odd names of the frames refused with
# nothing written; a failure part-way leaves none of the run's frames.
#   turntable_frames.sh VELTRIX-GEN GIF_FRAMES PNG_COMPARE
set -uo pipefail
gen=$(realpath "$1")
gif_frames=$(realpath "$2")
png_compare=$(realpath "$3")
source "$(dirname "$0")/../support/expect.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

# The names in DIR, sorted, each followed by a blank.
entries() { find "$1" -mindepth 1 -maxdepth 1 -printf '%f\n' | LC_ALL=C sort | tr '\n' ' '; }

figure=(--shape 2 --type 3 --iterations 2 --width 160 --height 120)

# The frames of both kinds, about each axis, in a filled mode (whose random
# colours go on from frame to frame) and a mesh mode.
for axis in x y z; do
  for mode in filled transparent; do
    rm -rf frames played && mkdir frames played
    "$gen" "${figure[@]}" --mode $mode --seed 9 --turntable 5 --turntable-axis $axis -o spin.gif
    "$gen" "${figure[@]}" --mode $mode --seed 9 --turntable 5 --turntable-axis $axis --samples 1 \
      -o frames/frame-%04d.png
    expect "files of the $axis $mode turntable" "$(entries frames)" \
      "frame-0000.png frame-0001.png frame-0002.png frame-0003.png frame-0004.png "
    "$gif_frames" spin.gif played > /dev/null
    unlike=""
    for frame in 0 1 2 3 4; do
      "$png_compare" "frames/frame-000$frame.png" "played/frame-$((frame + 1)).png" 2> /dev/null || unlike+=" $frame"
    done
    expect "numbered frames unlike the GIF's, $axis $mode" "$unlike" ""
  done
done

# The GIF's delays: 100 / F centiseconds to the nearest, and 4 (25 a second) without --fps.
for rate_delay in "-:4" "25:4" "7:14" "30:3" "40:3" "50:2"; do
  rate=${rate_delay%:*}
  rate_option=()
  [[ $rate != - ]] && rate_option=(--fps "$rate")
  rm -f rate.gif
  "$gen" "${figure[@]}" --turntable 3 "${rate_option[@]}" -o rate.gif
  expect "frames and delays at $rate frames a second" "$("$gif_frames" rate.gif played)" \
    "3 ${rate_delay#*:} ${rate_delay#*:} ${rate_delay#*:}"
done

# Odd names of the frames: a clear refusal, exit 2, and nothing written.
while read -r name; do
  rm -rf out && mkdir out
  message=$("$gen" "${figure[@]}" --turntable 3 --format png -o "out/$name" 2>&1)
  expect "exit status of -o '$name'" $? 2
  expect "refusal of -o '$name' names it" "$([[ $message == *"'out/$name'"* ]] && echo yes)" yes
  expect "files after -o '$name'" "$(entries out)" ""
done << 'NAMES'
frame.png
frame-%s.png
frame-%d-%04d.png
frame-%4d.png
frame-%%d.png
frame-%
NAMES

# A failure part-way: the third frame's name is taken by a directory, so the
# two frames written before it are removed again, and the message says so.
rm -rf out && mkdir -p out/frame-2.png
message=$("$gen" "${figure[@]}" --turntable 4 -o out/frame-%d.png 2>&1)
expect "exit status when a frame cannot be written" $? 1
expect "files left after the failure" "$(entries out)" "frame-2.png "
expect "the failure says what was removed" \
  "$([[ $message == *"out/frame-2.png: "*"removed 2 of the 2 frames written before it"* ]] && echo yes)" yes

end_of_expectations

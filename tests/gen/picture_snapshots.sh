#!/usr/bin/env bash
# veltrix-gen's PNG pictures against the program's own @snap of the same figure:
# at the screen's size with one sample equal pixel for pixel in every display
# mode, at larger sizes of the screen's shape equal within a stated tolerance
# once box-filtered down to it; and the frames of a GIF turntable.
#   picture_snapshots.sh PROGRAM VELTRIX-GEN
set -uo pipefail
program=$(realpath "$1")
gen=$(realpath "$2")
skip=77

if ! command -v compare > /dev/null; then
  echo "SKIPPED: ImageMagick's compare is not installed (Debian package imagemagick)"
  exit $skip
fi
source "$(dirname "$0")/../support/expect.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

# The mean absolute difference a downsampled picture may have from the screen,
# as a fraction of full scale, both blurred by 1.5 pixels: the blur forgives
# outlines that became soft and moved by part of a pixel (about 0.002 left),
# not another seed's colours or another iteration (0.008 and more).
tolerance=0.004

# KEY... repeated COUNT times, blank-separated.
repeated() {
  local count=$1 keys=$2 index
  for ((index = 0; index < count; index++)); do printf '%s ' "$keys"; done
}

# The display mode's name, and the D presses that reach it on the options
# screen from the default solid mesh (3 -> 4 -> 1 -> 2).
mode_names=(_ filled bordered solid transparent)
mode_presses=(_ 2 3 0 1)

# snapshot SHAPE TYPE ITERATIONS MODE SEED: the program's screen as shot.png.
# The figure is built and iterated in the solid mesh, which draws no random
# colour; the options screen then chooses the mode, so its redraw is the first
# frame that draws colours, as veltrix-gen's picture is.
snapshot() {
  local shape=$1 type=$2 iterations=$3 mode=$4 seed=$5 restart=""
  ((shape > 1)) && restart=I
  echo "Return Space $(repeated $((type - 1)) F)$(repeated $((shape - 1)) I)Esc $restart" \
    "$(repeated "$iterations" Return)Space $(repeated "${mode_presses[$mode]}" D)Esc @snap shot Esc" > keys.txt
  "$program" --headless --seed "$seed" --keys keys.txt > program.log 2>&1
}

# picture SHAPE TYPE ITERATIONS MODE SEED WIDTH HEIGHT SAMPLES: picture.png.
picture() {
  "$gen" --shape "$1" --type "$2" --iterations "$3" --mode "${mode_names[$4]}" --seed "$5" \
    --width "$6" --height "$7" --samples "$8" -o picture.png
}

# Every display mode, with start figures, types and seeds varied.
while read -r shape type iterations mode seed; do
  case="shape $shape type $type iterations $iterations ${mode_names[$mode]} seed $seed"
  snapshot "$shape" "$type" "$iterations" "$mode" "$seed"
  picture "$shape" "$type" "$iterations" "$mode" "$seed" 640 350 1
  expect "pixels unlike the screen, $case" "$(compare -metric AE picture.png shot.png null: 2>&1)" 0
done << 'CASES'
1 1 2 1 7
2 3 2 2 11
4 11 3 3 1
3 5 2 4 2
1 8 3 1 4294967295
CASES

# Larger pictures of the screen's shape, box-filtered down to it.
while read -r mode width height samples; do
  snapshot 1 2 2 "$mode" 3
  picture 1 2 2 "$mode" 3 "$width" "$height" "$samples"
  convert picture.png -filter box -resize 640x350\! -blur 0x1.5 small.png
  convert shot.png -blur 0x1.5 screen.png
  difference=$(compare -metric MAE small.png screen.png null: 2>&1 | sed 's/.*(\(.*\))/\1/')
  within=$(awk -v d="$difference" -v t="$tolerance" 'BEGIN { print (d <= t) ? "yes" : "no" }')
  expect "${mode_names[$mode]} ${width}x$height with $samples samples within $tolerance (is $difference)" \
    "$within" yes
done << 'CASES'
1 640 350 4
2 1280 700 4
3 1920 1050 2
4 1280 700 3
CASES

# A turntable whose frames all fit the screen: its frames, the first the
# screen's picture, the next one turn of 360 / N degrees about the vertical
# axis after it, as --turn 0,90,0 of 4. (About the vertical axis this figure
# would leave the screen, and the view is made smaller; at half the height
# it stays inside.)
snapshot 2 3 2 1 5
"$gen" --shape 2 --type 3 --iterations 2 --mode filled --seed 5 --turntable 4 --turntable-axis z -o spin.gif
expect "frames of the turntable" "$(identify spin.gif | wc -l)" 4
convert 'spin.gif[0]' first.png
expect "pixels of the first frame unlike the screen" "$(compare -metric AE first.png shot.png null: 2>&1)" 0
"$gen" --shape 2 --type 3 --iterations 2 --factor 0.5 --turntable 4 -o solid.gif
"$gen" --shape 2 --type 3 --iterations 2 --factor 0.5 --turn 0,90,0 --samples 1 -o quarter.png
convert 'solid.gif[1]' second.png
expect "pixels of the second frame unlike a quarter turn" "$(compare -metric AE second.png quarter.png null: 2>&1)" 0

end_of_expectations

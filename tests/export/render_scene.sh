#!/usr/bin/env bash
# Exports a figure with the real program, renders it with POV-Ray through
# scenes/render.pov and checks that the picture shows more than a background
# and that a 16:9 picture shows the figure with the shape of the 4:3 one.
#   render_scene.sh PROGRAM SCENES-DIRECTORY
set -euo pipefail
program=$1
scenes=$2
skip=77

if ! command -v povray > /dev/null; then
  echo "SKIPPED: povray is not installed (Debian package povray)"
  exit $skip
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# Leave the help screen, two iterations, export under the offered name, quit.
echo 'Return Return Return l Return Esc' > keys.txt
"$program" --headless --seed 1 --keys keys.txt > program.log
if [[ ! -s veltrix.pov ]]; then
  echo "FAILED: the program wrote no veltrix.pov"
  cat program.log
  exit 1
fi

# Renders the export at WIDTH x HEIGHT into NAME.png.
render() {
  if ! povray +I"$scenes/render.pov" +O"$work/$1.png" +W"$2" +H"$3" -D > "$1.log" 2>&1; then
    echo "FAILED: povray could not render the export at $2x$3"
    tail -n 30 "$1.log"
    exit 1
  fi
}
render standard 480 360
render wide 640 360

# The background alone is one colour; a lit surface adds many shades.
colours=$(identify -format %k standard.png)
echo "rendered picture has $colours colours"
if (( colours < 16 )); then
  echo "FAILED: the picture is (nearly) empty"
  exit 1
fi

# The figure's box in pixels (the background trimmed away), as "WIDTH HEIGHT".
figure_box() {
  convert "$1" -trim -format '%w %h\n' info:
}
read -r standard_width standard_height < <(figure_box standard.png)
read -r wide_width wide_height < <(figure_box wide.png)
echo "figure: ${standard_width}x${standard_height} at 4:3, ${wide_width}x${wide_height} at 16:9"
# Undistorted, the 16:9 figure keeps the 4:3 one's shape within two pixels.
expected_width=$(( (wide_height * standard_width + standard_height / 2) / standard_height ))
if (( wide_width < expected_width - 2 || wide_width > expected_width + 2 )); then
  echo "FAILED: the 16:9 figure is ${wide_width} pixels wide, ${expected_width} keeps its shape"
  exit 1
fi

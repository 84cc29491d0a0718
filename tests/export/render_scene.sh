#!/usr/bin/env bash
# Exports a figure with the real program, renders it with POV-Ray through
# scenes/render.pov and checks that the picture shows more than a background.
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

if ! povray +I"$scenes/render.pov" +O"$work/fractal.png" +W160 +H120 -D > povray.log 2>&1; then
  echo "FAILED: povray could not render the export"
  tail -n 30 povray.log
  exit 1
fi

# The background alone is one colour; a lit surface adds many shades.
colours=$(identify -format %k fractal.png)
echo "rendered picture has $colours colours"
if (( colours < 16 )); then
  echo "FAILED: the picture is (nearly) empty"
  exit 1
fi

#!/usr/bin/env bash
# The README's printing example sliced by PrusaSlicer's command line without
# supports: standing on its base (--rest base) it has a first layer, in STL and
# in 3MF; the same figure as the screen shows it stands on spike tips and
# does not slice. Skips (77) when prusa-slicer is not installed.
#   slicer.sh PROGRAM
set -uo pipefail
program=$1
skip=77

if ! command -v prusa-slicer > /dev/null; then
  echo "SKIPPED: prusa-slicer is not installed (Debian package prusa-slicer)"
  exit $skip
fi
source "$(dirname "$0")/../support/expect.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# PrusaSlicer keeps its settings under the home folder.
export HOME=$work

# slice FILE: what PrusaSlicer says; FILE.gcode when it sliced.
slice() {
  prusa-slicer --no-support-material --loglevel 1 --export-gcode --output "$1.gcode" "$1" 2>&1
}

example=(--shape Pyramid --iterations 2 --factor -0.8 --weld --size 60 --rest base)
for format in stl 3mf; do
  "$program" "${example[@]}" -o "$work/pyramid.$format"
  slice "$work/pyramid.$format" > "$work/$format.txt"
  expect "$format sliced" "$(grep -c 'Slicing result exported' "$work/$format.txt")" 1
  expect "$format sliced without supports" "$(grep -c '^; support_material = 0$' "$work/pyramid.$format.gcode")" 1
done
# A dense surface beyond the program's tables, as 3MF streamed through a pipe.
"$program" "${example[@]}" --iterations 5 --capacity unlimited --quiet --format 3mf -o - | cat > "$work/dense.3mf"
expect "dense 3mf sliced" "$(slice "$work/dense.3mf" | grep -c 'Slicing result exported')" 1
"$program" --shape Pyramid --iterations 2 --factor 0.8 --weld --size 60 -o "$work/spikes.stl"
expect "spikes without a base" "$(slice "$work/spikes.stl" | grep -c 'no extrusions in the first layer')" 1

end_of_expectations
echo "all slicer checks passed"

#!/usr/bin/env bash
# The pov-mesh2 file rendered by POV-Ray through scenes/render.pov in place of
# the program's scene file: the same figure gives the same picture as the
# union of triangles, welded or not, also for a dense surface (--capacity),
# and with --colours a picture in more colours. Skips (77) without povray or ImageMagick.
#   povray_mesh2.sh PROGRAM SCENES-DIRECTORY
set -uo pipefail
program=$(realpath "$1")
scenes=$(realpath "$2")
skip=77

if ! command -v povray > /dev/null || ! command -v compare > /dev/null; then
  echo "SKIPPED: povray or ImageMagick is not installed (Debian packages povray, imagemagick)"
  exit $skip
fi
source "$(dirname "$0")/../support/expect.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# render NAME ARGUMENT...: veltrix-gen's file as NAME/veltrix.pov, rendered into NAME.png.
render() {
  local name=$1
  shift
  mkdir -p "$work/$name"
  "$program" "$@" -o "$work/$name/veltrix.pov"
  (cd "$work/$name" && povray +I"$scenes/render.pov" +O"$work/$name.png" +W160 +H120 -D > render.log 2>&1)
  expect "$name rendered" "$?" 0
}

figure=(--shape Pyramid --type 3 --iterations 2)
render union "${figure[@]}"
render mesh2 "${figure[@]}" --format pov-mesh2
render welded "${figure[@]}" --format pov-mesh2 --weld
render coloured "${figure[@]}" --format pov-mesh2 --weld --colours filled --seed 4
for name in mesh2 welded; do
  expect "$name pixels unlike the union's" "$(compare -metric AE "$work/$name.png" "$work/union.png" null: 2>&1)" 0
done
# A dense surface beyond the program's tables, as the union and as the mesh2: the same picture.
dense=(--shape Pyramid --iterations 5 --factor 0.8 --capacity unlimited --quiet)
render dense-union "${dense[@]}"
render dense-mesh2 "${dense[@]}" --format pov-mesh2 --weld
expect "dense mesh2 pixels unlike the dense union's" \
  "$(compare -metric AE "$work/dense-mesh2.png" "$work/dense-union.png" null: 2>&1)" 0
expect "the colours change the picture" "$(compare -metric AE "$work/coloured.png" "$work/union.png" null: 2>&1 | \
  awk '{ print ($1 > 1000) ? "yes" : "no" }')" yes

end_of_expectations
echo "all POV-Ray mesh2 checks passed"

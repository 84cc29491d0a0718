#!/usr/bin/env bash
# Reads veltrix-gen's files back with independent tools: admesh for STL,
# assimp for OBJ, PLY and 3MF, lib3mf for 3MF (through the small reader
# lib3mf_reader, built when lib3mf-dev is installed). Skips (77) only when the
# tool is not installed.
#   external_readers.sh PROGRAM admesh|assimp
#   external_readers.sh PROGRAM lib3mf [LIB3MF_READER]
set -euo pipefail
program=$1
tool=$2
skip=77

if [[ $tool == lib3mf ]]; then
  if [[ -z ${3:-} ]]; then
    echo "SKIPPED: lib3mf was not found when the tests were configured (Debian package lib3mf-dev)"
    exit $skip
  fi
elif ! command -v "$tool" > /dev/null; then
  echo "SKIPPED: $tool is not installed (Debian package ${tool/assimp/assimp-utils})"
  exit $skip
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/../support/expect.sh"

# The value after the colon of the first line of FILE that starts with KEY.
field() {
  grep -m1 "^$2" "$1" | sed 's/^[^:]*: *\([^ ]*\).*/\1/'
}

# Two iterations of "Middle Triangle" on the pyramid: 4 * 6 * 6 = 144 triangles;
# 4 + 4 * 4 + 24 * 4 = 116 point records; welded, a closed surface of genus 0:
# 2 + 144 * 3 / 2 - 144 = 74 vertices.
figure=(--shape Pyramid --iterations 2)

if [[ $tool == lib3mf ]]; then
  # Placed on the build plate and sized: a closed, outward surface whose lowest point is z = 0.
  "$program" "${figure[@]}" --size 60 -o "$work/pyramid.3mf"
  "$3" "$work/pyramid.3mf" > "$work/3mf.txt"
  expect "3mf warnings" "$(field "$work/3mf.txt" 'warnings')" 0
  expect "3mf unit" "$(field "$work/3mf.txt" 'unit')" millimeter
  expect "3mf objects" "$(field "$work/3mf.txt" 'objects')" 1
  expect "3mf object type" "$(field "$work/3mf.txt" 'type')" model
  expect "3mf triangles" "$(field "$work/3mf.txt" 'triangles')" 144
  expect "3mf vertices (always welded)" "$(field "$work/3mf.txt" 'vertices')" 74
  expect "3mf lowest z" "$(field "$work/3mf.txt" 'min z')" 0.000000
  volume=$(field "$work/3mf.txt" 'volume')
  expect "3mf volume is positive (outward triangles)" "$(awk -v v="$volume" 'BEGIN { print (v > 0) ? "yes" : "no" }')" yes
  # A dense surface beyond the program's tables, streamed to a file and to a pipe: the same package.
  dense=(--shape Pyramid --iterations 5 --factor 0.8 --capacity unlimited --quiet --size 60)
  "$program" "${dense[@]}" -o "$work/dense.3mf"
  "$program" "${dense[@]}" --format 3mf -o - | cat > "$work/piped.3mf"
  expect "dense 3mf through a pipe" "$(cmp -s "$work/dense.3mf" "$work/piped.3mf" && echo same)" same
  "$3" "$work/piped.3mf" > "$work/dense.txt"
  expect "dense 3mf warnings" "$(field "$work/dense.txt" 'warnings')" 0
  expect "dense 3mf triangles" "$(field "$work/dense.txt" 'triangles')" 31104
  # In colour: every triangle's base material shows the colour of its OBJ material.
  coloured=(--colours filled --seed 5)
  "$program" "${figure[@]}" "${coloured[@]}" -o "$work/coloured.3mf"
  "$program" "${figure[@]}" "${coloured[@]}" -o "$work/coloured.obj"
  "$3" "$work/coloured.3mf" > "$work/coloured.txt"
  expect "coloured 3mf warnings" "$(field "$work/coloured.txt" 'warnings')" 0
  grep '^colour:' "$work/coloured.txt" > "$work/3mf-colours.txt" || true
  awk 'FNR == NR { if ($1 == "newmtl") name = $2
                   if ($1 == "Kd") hex[name] = sprintf("%02X%02X%02X", $2 * 255 + 0.5, $3 * 255 + 0.5, $4 * 255 + 0.5)
                   next }
       $1 == "usemtl" { current = hex[$2] }
       $1 == "f" { print "colour: " current }' "$work/coloured.mtl" "$work/coloured.obj" > "$work/obj-colours.txt"
  expect "3mf triangles with a colour" "$(wc -l < "$work/3mf-colours.txt")" 144
  expect "3mf colours are the OBJ's" "$(cmp -s "$work/3mf-colours.txt" "$work/obj-colours.txt" && echo same)" same
  expect "3mf colours differ between triangles" "$(( $(sort -u "$work/3mf-colours.txt" | wc -l) > 1 ))" 1
elif [[ $tool == admesh ]]; then
  "$program" "${figure[@]}" --weld -o "$work/pyramid.stl"
  admesh "$work/pyramid.stl" > "$work/pyramid.txt"
  expect "facets" "$(field "$work/pyramid.txt" 'Number of facets')" 144
  expect "disconnected facets" "$(field "$work/pyramid.txt" 'Total disconnected facets')" 0
  expect "facets reversed" "$(field "$work/pyramid.txt" 'Facets reversed')" 0
  expect "backwards edges" "$(field "$work/pyramid.txt" 'Backwards edges')" 0
  expect "normals fixed" "$(field "$work/pyramid.txt" 'Normals fixed')" 0
  volume=$(grep -m1 -o 'Volume *: *[-0-9.]*' "$work/pyramid.txt" | sed 's/.*: *//')
  expect "volume is positive (outward facets)" "$(awk -v v="$volume" 'BEGIN { print (v > 0) ? "yes" : "no" }')" yes
  # "Cheese" on the triangle, 4 iterations: 3^4 triangles.
  "$program" --type 9 --iterations 4 -o "$work/cheese.stl"
  admesh "$work/cheese.stl" > "$work/cheese.txt"
  expect "cheese facets" "$(field "$work/cheese.txt" 'Number of facets')" 81
else
  # PLY keeps its vertex list as written. The OBJ importer makes one vertex per
  # face corner, so the OBJ is counted after assimp's own joining of equal vertices.
  for weld in "" --weld; do
    "$program" "${figure[@]}" $weld -o "$work/pyramid.ply"
    assimp info "$work/pyramid.ply" -r > "$work/ply.txt" 2>&1
    vertices=116
    [[ -n $weld ]] && vertices=74
    expect "ply $weld faces" "$(field "$work/ply.txt" 'Faces')" 144
    expect "ply $weld vertices" "$(field "$work/ply.txt" 'Vertices')" $vertices
    "$program" "${figure[@]}" $weld -o "$work/pyramid.obj"
    assimp info "$work/pyramid.obj" > "$work/obj.txt" 2>&1
    expect "obj $weld faces" "$(field "$work/obj.txt" 'Faces')" 144
    expect "obj $weld vertices, joined" "$(field "$work/obj.txt" 'Vertices')" 74
  done
  "$program" "${figure[@]}" -o "$work/pyramid.3mf"
  assimp info "$work/pyramid.3mf" > "$work/3mf.txt" 2>&1
  expect "3mf faces" "$(field "$work/3mf.txt" 'Faces')" 144
  expect "3mf vertices" "$(field "$work/3mf.txt" 'Vertices')" 74
  # In colour: the same faces; OBJ has one material for each colour of its material file.
  coloured=(--colours bordered --seed 3)
  for format in ply obj 3mf; do
    "$program" "${figure[@]}" "${coloured[@]}" -o "$work/coloured.$format"
    assimp info "$work/coloured.$format" -r > "$work/coloured.txt" 2>&1
    expect "coloured $format faces" "$(field "$work/coloured.txt" 'Faces')" 144
  done
  assimp info "$work/coloured.obj" > "$work/coloured.txt" 2>&1
  expect "coloured obj materials" "$(field "$work/coloured.txt" 'Materials')" "$(grep -c '^newmtl' "$work/coloured.mtl")"
fi

if (( failures > 0 )); then
  exit 1
fi
echo "all $tool checks passed"

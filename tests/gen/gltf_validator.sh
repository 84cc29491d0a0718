#!/usr/bin/env bash
# Checks veltrix-gen's glb files with the Khronos glTF validator, installed
# from tests/gen/gltf/package-lock.json with npm ci. Skips (77) without npm.
#   gltf_validator.sh PROGRAM
set -euo pipefail
program=$1
skip=77

if ! command -v npm > /dev/null || ! command -v node > /dev/null; then
  echo "SKIPPED: npm and node are not installed (Debian packages npm, nodejs)"
  exit $skip
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$(dirname "$0")/../support/expect.sh"

cp "$(dirname "$0")"/gltf/package.json "$(dirname "$0")"/gltf/package-lock.json "$(dirname "$0")"/gltf/validate.mjs "$work/"
(cd "$work" && npm ci --no-audit --no-fund --loglevel=error > /dev/null)

# Closed and welded, open and unwelded, turned and sized.
"$program" --shape Pyramid --iterations 2 --weld -o "$work/pyramid.glb"
"$program" --type "The Big Cheese" --iterations 3 -o "$work/cheese.glb"
"$program" --shape 4 --type 3 --iterations 2 --turn 10,20,30 --size 60 -o "$work/half.glb"
# In colour, split by colour: welded, and unwelded in a mesh mode.
"$program" --shape Pyramid --iterations 2 --weld --colours filled --seed 3 -o "$work/coloured.glb"
"$program" --type 5 --iterations 3 --colours solid -o "$work/solid.glb"

node "$work/validate.mjs" "$work"/*.glb > "$work/report.txt"
cat "$work/report.txt"
for name in pyramid cheese half coloured solid; do
  expect "$name errors and warnings" "$(grep -c "^$work/$name.glb: errors 0 warnings 0 " "$work/report.txt")" 1
done

if (( failures > 0 )); then
  exit 1
fi
echo "all glTF validator checks passed"

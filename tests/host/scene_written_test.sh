#!/usr/bin/env bash
# The L key's scene named with its full path on standard error by both
# programs' front end, whatever name was typed; nothing named when the write failed.
#   scene_written_test.sh PROGRAM...
set -uo pipefail
export LC_ALL=C
source "$(dirname "$0")/../support/expect.sh"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
work=$(realpath "$scratch")

# scene_note PROGRAM KEYS: the run's notes of scenes on standard error, from the work folder.
scene_note() {
  (cd "$work" && printf '%s\n' "Return $2 Esc" | timeout 60 "$1" --headless --seed 1 --keys - 2>&1 > /dev/null) |
    grep '^scene written' || true
}

mkdir -p "$work/sub" "$work/real"
ln -s real/target.pov "$work/link.pov"
for program in "$@"; do
  program=$(realpath "$program")
  name=$(basename "$program")
  expect "$name default name" "$(scene_note "$program" 'L Return @wait 10 Return')" \
    "scene written: $work/veltrix.pov"
  expect "$name name in a folder" "$(scene_note "$program" 'L "sub/x.pov" Return @wait 10 Return')" \
    "scene written: $work/sub/x.pov"
  expect "$name through a link" "$(scene_note "$program" 'L "link.pov" Return @wait 10 Return')" \
    "scene written: $work/real/target.pov"
  expect "$name twice" "$(scene_note "$program" 'L "two.pov" Return @wait 10 Return L "two.pov" Return y Return')" \
    "scene written: $work/two.pov
scene written: $work/two.pov"
  expect "$name not written" "$(scene_note "$program" 'L "nodir/x.pov" Return @wait 10 Return')" ""
  rm -f "$work"/*.pov "$work/sub"/* "$work/real"/*
  ln -s real/target.pov "$work/link.pov"
done
end_of_expectations

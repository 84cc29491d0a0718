#!/usr/bin/env bash
# The L key's scene named with its full path on standard error by both
# programs' front end, whatever name was typed; nothing named when the write
# failed; the files folder of --files-dir and of a run from the desktop menu.
#   scene_written_test.sh PROGRAM...
set -uo pipefail
export LC_ALL=C
source "$(dirname "$0")/../support/expect.sh"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
work=$(realpath "$scratch")

# scene_note PROGRAM KEYS [OPTION...]: the run's notes of scenes on standard error, started in the work folder.
scene_note() {
  local program=$1 keys=$2
  shift 2
  (cd "$work" && printf '%s\n' "Return $keys Esc" |
    timeout 60 "$program" --headless --seed 1 --keys - "$@" 2>&1 > /dev/null) | grep '^scene written' || true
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
  # The files folder: scenes and @snap go there, a relative --record stays where it was started.
  rm -f "$work/sub"/*
  expect "$name --files-dir" "$(scene_note "$program" 'L Return @wait 10 Return @snap figure' --files-dir sub \
    --record run.gif)" "scene written: $work/sub/veltrix.pov"
  expect "$name --files-dir snapshot" "$(ls "$work/sub")" "figure.png
veltrix.pov"
  expect "$name --record from the start folder" "$(ls "$work"/*.gif)" "$work/run.gif"
  mkdir -p "$work/home/.config" "$work/home/Bilder"
  # shellcheck disable=SC2016 # $HOME is written as the desktop writes it, for the program to read
  echo 'XDG_PICTURES_DIR="$HOME/Bilder"' > "$work/home/.config/user-dirs.dirs"
  expect "$name --desktop" "$(HOME=$work/home XDG_CONFIG_HOME='' scene_note "$program" 'L Return @wait 10 Return' \
    --desktop)" "scene written: $work/home/Bilder/veltrix.pov"
  rm "$work/home/.config/user-dirs.dirs"
  expect "$name --desktop without a pictures folder" "$(HOME=$work/home XDG_CONFIG_HOME='' scene_note "$program" \
    'L Return @wait 10 Return' --desktop)" "scene written: $work/home/veltrix.pov"
  rm -rf "$work"/*.pov "$work"/*.gif "$work/sub"/* "$work/real"/* "${work:?}/home"
  ln -s real/target.pov "$work/link.pov"
done
end_of_expectations

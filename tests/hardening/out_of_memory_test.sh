#!/usr/bin/env bash
# Memory that runs out is a message and an exit code, never an abort: each
# program runs under a data limit (ulimit -d) just large enough for a small
# run, then does something that needs much more under the same limit.
#   out_of_memory_test.sh VELTRIX_FPU VELTRIX VELTRIX_GEN
set -uo pipefail
export LC_ALL=C
source "$(dirname "$0")/../support/expect.sh"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cd "$scratch" || exit 1

# The smallest data limit in kB (to 16 kB) under which the command succeeds.
smallest_limit() {
  local low=16 high=262144 middle
  (ulimit -d "$high"; "$@" > /dev/null 2>&1) || { echo 0; return; }
  while (( high - low > 16 )); do
    middle=$(( (low + high) / 2 ))
    if (ulimit -d "$middle"; "$@" > /dev/null 2>&1); then high=$middle; else low=$middle; fi
  done
  echo "$high"
}

# A 16 MB key script of single keys, the largest one accepted, which ends the
# program if it ever plays to the end.
{ head -n $(( (8 << 20) - 8 )) < <(yes a); echo "Space Esc"; } > large.keys
echo "Space Esc" > small.keys

for program in "$1" "$2"; do
  name=$(basename "$program")
  limit=$(smallest_limit timeout 60 "$program" --headless --keys small.keys)
  if (( limit == 0 )); then
    echo "FAILED: $name does not run the small script at all"
    failures=$((failures + 1))
    continue
  fi
  echo "$name runs the small script with $limit kB of data"
  (ulimit -d "$limit"; timeout 60 "$program" --headless --keys large.keys > output.txt 2> errors.txt)
  expect "$name exit status with a 16 MB script" $? 2
  expect "$name message" "$(cat errors.txt)" "$name: out of memory"
  expect "$name output" "$(cat output.txt)" ""
done

# veltrix-gen: the largest surface it builds against the start figure alone;
# the old file of the name is kept and nothing is left beside it.
gen=$3
limit=$(smallest_limit timeout 60 "$gen" --iterations 0 --stats)
echo "veltrix-gen prints the start figure's counts with $limit kB of data"
mkdir out
echo "old surface" > out/surface.obj
(ulimit -d "$limit"; timeout 60 "$gen" --type 9 --iterations 1000 -o out/surface.obj 2> errors.txt)
expect "veltrix-gen exit status for the largest surface" $? 1
expect "veltrix-gen message" "$(cat errors.txt)" "veltrix-gen: out of memory"
expect "the old file" "$(cat out/surface.obj)" "old surface"
expect "the folder" "$(ls -A out)" "surface.obj"
# The same surface with memory enough, so that the limit is what failed.
timeout 60 "$gen" --type 9 --iterations 1000 -o out/surface.obj
expect "veltrix-gen exit status with memory enough" $? 0

end_of_expectations

#!/usr/bin/env bash
# The limits of the machine for a dense surface (--capacity unlimited): a
# memory limit reached while iterating, a file size limit and a full device
# while the file streams out (in every mesh format and scene), a pipe closed early. Each fails with exit code
# 1 and its reason, and leaves the old file and nothing else.
#   dense_limits.sh PROGRAM [native|emulated]
set -uo pipefail
program=$(realpath "$1")
where=${2:-native}

export LC_ALL=C
source "$(dirname "$0")/../support/expect.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

gen() { timeout 60 "$program" --capacity unlimited --quiet "$@"; }
listing() { find . -mindepth 1 -maxdepth 1 -printf '%P\n' | sort | tr '\n' ' '; }
contains() {
  if [[ "$2" == *"$3"* ]]; then
    echo "ok: $1 names $3"
  else
    echo "FAILED: $1 is '$2', expected it to name '$3'"
    failures=$((failures + 1))
  fi
}

# Ten iterations of type 1 need some 60 million triangles, far past 400 MB.
# Left out where the limit would not be the program's own: under an emulator
# (qemu-user, which can crash when its threads find no room), and in a build
# with AddressSanitizer, which cannot start under it at all (its shadow memory
# alone is terabytes of address space).
printf old > memory.stl
if [[ $where == native ]] && (ulimit -v 400000; gen --stats > /dev/null 2>&1); then
  (ulimit -v 400000; gen --iterations 10 -o memory.stl 2> error.txt)
  expect "memory limit exit" $? 1
  contains "memory limit message" "$(cat error.txt)" "veltrix-gen: nothing written: the memory is used up: iteration"
  contains "memory limit progress" "$(cat error.txt)" "was the last done"
else
  echo "skipped: the memory limit, which would not be this program's own here"
fi
expect "memory limit old file" "$(cat memory.stl)" old

# Seven iterations are 14 MB in binary STL and 4 MB in GLB, past a limit of 1 MB.
for format in stl ply obj glb 3mf pov pov-mesh2; do
  printf old > size.$format
  (ulimit -f 1024; gen --iterations 7 --format $format -o size.$format 2> error.txt)
  expect "$format file size limit exit" $? 1
  contains "$format file size limit message" "$(cat error.txt)" "veltrix-gen: cannot write size.$format: File too large"
  expect "$format file size limit old file" "$(cat size.$format)" old

  gen --iterations 6 --format $format -o /dev/full 2> error.txt
  expect "$format full device exit" $? 1
  contains "$format full device message" "$(cat error.txt)" "No space left on device"

  gen --iterations 6 --format $format -o - 2> error.txt | head -c 1 > /dev/null
  expect "$format closed pipe exit" "${PIPESTATUS[0]}" 1
  contains "$format closed pipe message" "$(cat error.txt)" "veltrix-gen: cannot write -: "
done

rm -f error.txt
expect "listing" "$(listing)" "memory.stl size.3mf size.glb size.obj size.ply size.pov size.pov-mesh2 size.stl "
end_of_expectations

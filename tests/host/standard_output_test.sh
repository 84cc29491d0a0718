#!/usr/bin/env bash
# Both programs' standard output checked to the end, as the core utilities
# check it: a full device is a message and exit 2, never a silent success.
#   standard_output_test.sh PROGRAM...
set -uo pipefail
export LC_ALL=C
source "$(dirname "$0")/../support/expect.sh"

errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
for program in "$@"; do
  name=$(basename "$program")
  "$program" --version > /dev/null
  expect "$name --version" $? 0
  "$program" --version > /dev/full 2> "$errors"
  expect "$name --version to a full device" $? 2
  expect "$name message" "$(cat "$errors")" "$name: cannot write standard output: No space left on device"
  "$program" --help > /dev/full 2> /dev/null
  expect "$name --help to a full device" $? 2
  # "Bye" is left on the text screen at the end and printed on standard output.
  echo "Space Esc" | timeout 60 "$program" --headless --keys - > /dev/full 2> "$errors"
  expect "$name final text to a full device" $? 2
  expect "$name final text message" "$(cat "$errors")" "$name: cannot write standard output: No space left on device"
  echo "Space Esc" | timeout 60 "$program" --headless --keys - > /dev/null
  expect "$name run to /dev/null" $? 0
done
end_of_expectations

#!/usr/bin/env bash
# A headless run that records (--record or @record) or saves its keys
# (--save-keys), stopped by SIGINT, SIGTERM or SIGHUP while it plays: it
# finishes at the program's next ready point, writes the recordings and the
# keys whole, says so, and ends with the signal's own status.
#   stop_recording_test.sh VELTRIX_FPU
set -uo pipefail
export LC_ALL=C
source "$(dirname "$0")/../support/expect.sh"
program=$(realpath "$1")

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# Turns enough for the run to be busy for seconds when the signal comes.
echo "Return*3 Right*99999 Left*99999 Esc" > "$scratch/long.keys"
echo "Return*3 @record part Right*99999 Left*99999 @stop Esc" > "$scratch/part.keys"

# stopped_run SIGNAL WORK ARGUMENTS...: runs the program in WORK with the
# arguments, sends SIGNAL once the run is under way (its recording's temporary
# exists) and prints the status it ended with.
stopped_run() {
  local signal=$1 work=$2 child
  shift 2
  mkdir "$work"
  (cd "$work" && exec "$program" --headless "$@" > stdout.txt 2> stderr.txt) &
  child=$!
  for (( wait = 0; wait < 100; wait++ )); do
    [[ -n $(find "$work" -name '.*' -type f) ]] && break
    sleep 0.1
  done
  sleep 0.5
  kill "-$signal" "$child"
  wait "$child"
  echo "$?"
}

# The first six bytes and the last byte of a GIF file, as "GIF89a 3b" when whole.
gif_ends() {
  echo "$(head -c 6 "$1") $(tail -c 1 "$1" | od -An -tx1 | tr -d ' ')"
}

for signal in INT TERM HUP; do
  number=$(kill -l "$signal")
  work="$scratch/$signal"
  status=$(stopped_run "$signal" "$work" --keys ../long.keys --record run.gif --save-keys run.keys)
  expect "SIG$signal: the signal's status" "$status" "$(( 128 + number ))"
  expect "SIG$signal: says the recording is written" "$(tail -n 1 "$work/stderr.txt")" \
    "stopped by a signal; what the run records is written"
  expect "SIG$signal: no temporary left" "$(find "$work" -name '.*' -type f | wc -l)" "0"
  expect "SIG$signal: the recording is a whole GIF" "$(gif_ends "$work/run.gif")" "GIF89a 3b"
  expect "SIG$signal: the saved keys begin as the script does" "$(sed -n 2p "$work/run.keys" | cut -c 1-14)" \
    "Return*3 Right"
done

# A recording of the script alone keeps the run going to its end as well.
work="$scratch/script-only"
expect "@record alone: the signal's status" "$(stopped_run INT "$work" --keys ../part.keys)" "130"
expect "@record alone: the recording is a whole GIF" "$(gif_ends "$work/part.gif")" "GIF89a 3b"
expect "@record alone: no temporary left" "$(find "$work" -name '.*' -type f | wc -l)" "0"

end_of_expectations

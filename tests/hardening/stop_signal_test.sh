#!/usr/bin/env bash
# SIGTERM, SIGINT and SIGHUP while a file is being written: each program ends
# with the signal's own status, leaves no hidden temporary, and the old file
# of the name stays as it was. The signal comes while the temporary exists
# ("caught"); a run whose write ended before the stop is tried again.
#   stop_signal_test.sh STOP_DURING_WRITE VELTRIX_FPU VELTRIX VELTRIX_GEN
set -uo pipefail
export LC_ALL=C
source "$(dirname "$0")/../support/expect.sh"
tool=$1
attempts=20

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# stopped_during_write SIGNAL NAME PROGRAM ARGUMENTS...: runs the program in a
# fresh directory holding NAME with old bytes until the signal comes while the
# temporary exists; prints how the program ended and what the directory holds.
stopped_during_write() {
  local signal=$1 name=$2 outcome=""
  shift 2
  for (( attempt = 1; attempt <= attempts; attempt++ )); do
    rm -rf "$scratch/work" && mkdir "$scratch/work" && printf old > "$scratch/work/$name"
    outcome=$(cd "$scratch/work" && "$tool" "$signal" . "$@" 2> /dev/null < /dev/null | tr '\n' ' ')
    [[ $outcome == caught* ]] && break
  done
  echo "$outcome| $(find "$scratch/work" -mindepth 1 -printf '%f\n' | sort | tr '\n' ' ')| $(cat "$scratch/work/$name")"
}

export_keys="$scratch/export.keys"
echo 'Return Return*5 l "scene.pov" Return y Esc' > "$export_keys"

for signal in TERM INT HUP; do
  number=$(kill -l "$signal")
  for program in "$2" "$3"; do
    name=$(basename "$program")
    expect "$name SIG$signal during the export" \
      "$(stopped_during_write "$number" scene.pov "$program" --headless --keys "$export_keys")" \
      "caught signal $number | scene.pov | old"
  done
  expect "veltrix-gen SIG$signal during the output" \
    "$(stopped_during_write "$number" surface.obj "$4" --iterations 6 -o surface.obj)" \
    "caught signal $number | surface.obj | old"
done

end_of_expectations

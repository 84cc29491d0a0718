#!/usr/bin/env bash
# A recording whose thread the system refuses: a message and exit 2 from both
# programs, for --record and for @record, never an abort. The refusal is real:
# one process allowed to user nobody (needs root), or a stack limit that no
# thread's stack fits beside a memory limit (any user).
#   recording_thread_test.sh PROGRAM...
set -uo pipefail
export LC_ALL=C
source "$(dirname "$0")/../support/expect.sh"

# An emulated program (its emulator starts threads) or a sanitizer's leak check
# (a thread at the exit) cannot run under these limits.
for program in "$@"; do
  if [[ "$(head -c 4 "$program" | od -An -c | tr -d ' ')" != '177ELF' ]]; then
    echo "skipped: $program is not run natively"
    exit 77
  fi
done
if [[ -n "${ASAN_OPTIONS:-}" ]]; then
  echo "skipped: under the sanitizers"
  exit 77
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
chmod 755 "$scratch"
mkdir "$scratch/out"
chmod 777 "$scratch/out"
echo "Return Right Esc" > "$scratch/whole.keys"
echo "Return @record part Right @stop Esc" > "$scratch/part.keys"
chmod 644 "$scratch"/*.keys

# LIMITS PROGRAM KEYS [--record FILE]: runs in $scratch/out under the limits.
run_limited() {
  local limits=$1
  shift
  local command
  command=$(printf '%q ' "$@")
  if [[ "$limits" == processes ]]; then
    runuser -u nobody -- bash -c "cd '$scratch/out' && ulimit -u 1 && exec $command"
  else
    (cd "$scratch/out" && ulimit -s 4000000 && ulimit -v 3000000 && exec "$@")
  fi
}

limits=(stack)
if [[ $(id -u) -eq 0 ]] && command -v runuser > /dev/null && id nobody > /dev/null 2>&1; then
  limits+=(processes)
else
  echo "note: not root, the process limit of user nobody is not tried"
fi

message="cannot start the recording's thread: Resource temporarily unavailable"
for program in "$@"; do
  name=$(basename "$program")
  for limit in "${limits[@]}"; do
    run_limited "$limit" "$program" --headless --keys "$scratch/whole.keys" --record run.gif \
      > /dev/null 2> "$scratch/errors"
    expect "$name --record under the $limit limit" $? 2
    expect "$name --record message" "$(cat "$scratch/errors")" "$name: $message"
    run_limited "$limit" "$program" --headless --keys "$scratch/part.keys" > /dev/null 2> "$scratch/errors"
    expect "$name @record under the $limit limit" $? 2
    expect "$name @record message" "$(cat "$scratch/errors")" "$name: $message"
    expect "$name files left" "$(ls -A "$scratch/out")" ""
  done
done
end_of_expectations

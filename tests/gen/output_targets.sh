#!/usr/bin/env bash
# veltrix-gen's output in every format against the targets a user may give:
# links, hard links, modes, FIFOs, devices, standard output, a closed pipe, the
# file size limit and (with "disk") a full tmpfs and an ext2 without fallocate. Each case checks the exit
# code, the file left and the directory listing; a hang fails by timeout.
#   output_targets.sh PROGRAM [disk]
set -uo pipefail
program=$(realpath "$1")
mode=${2:-targets}
skip=77

export LC_ALL=C
source "$(dirname "$0")/../support/expect.sh"
work=$(mktemp -d)
chmod 0755 "$work"
unmount_all() {
  local point
  for point in "$work/disk" "$work/ext2"; do
    mountpoint -q "$point" 2> /dev/null && umount "$point"
  done
  rm -rf "$work"
}
trap unmount_all EXIT
cd "$work" || exit 1

# expect_start WHAT ACTUAL PREFIX: the POV writer names DOS errors in its own words.
expect_start() {
  if [[ "$2" == "$3"* ]]; then
    echo "ok: $1 starts with $3"
  else
    echo "FAILED: $1 is '$2', expected to start with '$3'"
    failures=$((failures + 1))
  fi
}

gen() { timeout 20 "$program" --iterations 3 "$@"; }
listing() { find "${1:-.}" -mindepth 1 -maxdepth 1 -printf '%P\n' | sort | tr '\n' ' '; }
inode() { stat -c %i "$1"; }

if [[ $mode == disk ]]; then
  mkdir disk
  if ! mount -t tmpfs -o size=64k tmpfs disk 2> /dev/null; then
    echo "SKIPPED: cannot mount a small tmpfs here (needs root and a mount namespace that allows it)"
    exit $skip
  fi
  # fill_disk LABEL FORMAT ARGUMENT...: the format's file, once alone and once with a second name, fills the disk.
  fill_disk() {
    local label=$1 format=$2
    shift 2
    printf precious > "disk/old.$format"
    printf precious > "disk/linked.$format"
    ln "disk/linked.$format" "disk/other.$format"
    gen --iterations 5 --format "$format" "$@" -o "disk/old.$format" 2> /dev/null
    expect "$label full disk exit" $? 1
    gen --iterations 5 --format "$format" "$@" -o "disk/linked.$format" 2> /dev/null
    expect "$label full disk, hard link, exit" $? 1
    expect "$label old file" "$(cat "disk/old.$format")" precious
    expect "$label other name" "$(cat "disk/other.$format")" precious
    rm "disk/old.$format" "disk/linked.$format" "disk/other.$format"
    expect "$label nothing left" "$(listing disk)" ""
  }
  for format in pov obj stl ply 3mf glb; do
    fill_disk "$format" "$format"
  done
  # Dense surfaces, streamed as they are formatted.
  for format in pov pov-mesh2 obj stl ply 3mf glb; do
    fill_disk "dense $format" "$format" --capacity unlimited --quiet
  done
  # ext2 has no fallocate: a file with two names is written in place all the same.
  mkdir ext2
  if ! { mkfs.ext2 -q -F -b 1024 ext2.img 1024 && mount -o loop ext2.img ext2; } > /dev/null 2>&1; then
    echo "SKIPPED: cannot make and loop-mount an ext2 file system here (needs root and e2fsprogs)"
    (( failures == 0 )) || { echo "$failures failures"; exit 1; }
    exit $skip
  fi
  rm -rf ext2/lost+found
  head -c 20000 /dev/zero | tr '\0' o > ext2/linked.obj
  ln ext2/linked.obj ext2/other.obj
  gen -o ext2/linked.obj
  expect "ext2 hard link exit" $? 0
  gen -o reference.obj
  cmp -s ext2/other.obj reference.obj
  expect "ext2 other name written" $? 0
  cp ext2/other.obj before.obj
  head -c 2000000 /dev/zero > ext2/filler 2> /dev/null
  gen --iterations 6 -o ext2/linked.obj 2> /dev/null
  expect "ext2 full disk, hard link, exit" $? 1
  cmp -s ext2/other.obj before.obj
  expect "ext2 full disk, old bytes" $? 0
  expect "ext2 nothing left" "$(listing ext2)" "filler linked.obj other.obj "
  (( failures == 0 )) || { echo "$failures failures"; exit 1; }
  exit 0
fi

for format in pov obj stl ply 3mf glb; do
  mkdir "$format" && cd "$format" || exit 1
  gen -o "reference.$format"
  expect "$format reference exit" $? 0

  printf old > real.$format
  ln -s real.$format link.$format
  gen -o link.$format
  expect "$format link exit" $? 0
  expect "$format link kept" "$(stat -c %F link.$format)" "symbolic link"
  cmp -s real.$format reference.$format
  expect "$format link target written" $? 0

  ln -s sub/new.$format dangling.$format && mkdir sub
  gen -o dangling.$format
  expect "$format dangling link exit" $? 0
  expect "$format dangling link kept" "$(stat -c %F dangling.$format)" "symbolic link"
  cmp -s sub/new.$format reference.$format
  expect "$format dangling link target created" $? 0

  printf old > one.$format && ln one.$format two.$format
  gen -o one.$format
  expect "$format hard link exit" $? 0
  expect "$format hard link kept" "$(inode one.$format)" "$(inode two.$format)"
  cmp -s two.$format reference.$format
  expect "$format other name written" $? 0

  printf old > mode.$format && chmod 0604 mode.$format
  gen -o mode.$format
  expect "$format mode kept" "$(stat -c %a mode.$format)" 604

  mkfifo fifo.$format
  gen -o fifo.$format 2> error.txt
  expect "$format FIFO without reader exit" $? 1
  expect_start "$format FIFO message" "$(cat error.txt)" "veltrix-gen: cannot write fifo.$format: "

  gen --format $format -o - > stdout.out
  expect "$format -o - exit" $? 0
  cmp -s stdout.out reference.$format
  expect "$format -o - is standard output" $? 0

  gen --format $format -o /dev/stdout > devstdout.out
  expect "$format /dev/stdout exit" $? 0
  cmp -s devstdout.out reference.$format
  expect "$format /dev/stdout written" $? 0

  gen --format $format -o /dev/full 2> /dev/null
  expect "$format /dev/full exit" $? 1

  gen --iterations 5 --format $format -o - 2> error.txt | head -c 1 > /dev/null
  expect "$format closed pipe exit" "${PIPESTATUS[0]}" 1
  expect_start "$format closed pipe message" "$(cat error.txt)" "veltrix-gen: cannot write -: "

  printf old > limit.$format
  (ulimit -f 1; gen --iterations 5 -o limit.$format 2> error.txt)
  expect "$format file size limit exit" $? 1
  expect_start "$format file size limit message" "$(cat error.txt)" "veltrix-gen: cannot write limit.$format: "
  expect "$format file size limit old file" "$(cat limit.$format)" old

  long=$(printf 'n%.0s' $(seq 251)).$format
  gen -o "$long"
  expect "$format longest name exit" $? 0

  if [[ $(id -u) == 0 ]]; then
    # As root, file modes hold only for another user.
    chmod 0777 . && printf old > readonly.$format && chmod 0444 readonly.$format && chown 65534 readonly.$format
    setpriv --reuid=65534 --regid=65534 --clear-groups "$program" --iterations 3 -o readonly.$format 2> error.txt
    expect "$format read-only exit" $? 1
    expect "$format read-only old file" "$(cat readonly.$format)" old
  else
    printf old > readonly.$format && chmod 0444 readonly.$format
    gen -o readonly.$format 2> error.txt
    expect "$format read-only exit" $? 1
    expect "$format read-only old file" "$(cat readonly.$format)" old
  fi

  rm -f error.txt
  expect "$format listing" "$(listing)" \
    "$(printf '%s\n' dangling.$format devstdout.out fifo.$format limit.$format link.$format mode.$format "$long" \
                      one.$format readonly.$format real.$format reference.$format stdout.out sub two.$format |
       sort | tr '\n' ' ')"
  cd .. || exit 1
done

gen --stats > /dev/full 2> error.txt
expect "--stats to a full device exit" $? 1
expect_start "--stats to a full device message" "$(cat error.txt)" "veltrix-gen: cannot write standard output"
gen --help > /dev/full 2> /dev/null
expect "--help to a full device exit" $? 1

end_of_expectations

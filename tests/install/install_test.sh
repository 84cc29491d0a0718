#!/usr/bin/env bash
# cmake --install --strip into a scratch prefix: the three programs without
# debug information, the manual pages (readable with man -l), the desktop file
# (valid for desktop-file-validate) and the icon in every size of the theme.
#   install_test.sh BUILD_DIR SOURCE_DIR [RUNNER [ARGUMENT...]]
# RUNNER and its arguments (an emulator: qemu-s390x -L SYSROOT) run the
# installed programs of a cross build.
set -euo pipefail
build=$1
source=$2
emulator=("${@:3}")
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
fail() {
  echo "FAIL: $*"
  exit 1
}

# The checked-in desktop file itself, hints included.
report=$(desktop-file-validate "$source/data/veltrix.desktop" 2>&1) || fail "desktop-file-validate: $report"
[[ -z "$report" ]] || fail "desktop-file-validate: $report"

cmake --install "$build" --prefix "$prefix" --strip >/dev/null
for program in veltrix-fpu veltrix veltrix-gen; do
  [[ -x "$prefix/bin/$program" ]] || fail "bin/$program is missing"
  if [[ "$(readelf -S "$prefix/bin/$program")" == *.debug_info* ]]; then fail "bin/$program keeps debug information"; fi
  "${emulator[@]}" "$prefix/bin/$program" --version | grep -q "^$program .* (Veltrix " || fail "$program --version"
done
for page in veltrix veltrix-fpu veltrix-gen; do
  file=$prefix/share/man/man1/$page.1
  [[ -e "$file" ]] || fail "share/man/man1/$page.1 is missing"
  # Matched on the whole text: grep -q would end the pipe early and fail it.
  [[ "$(cd "$prefix/share/man" && MANWIDTH=80 man -l "$file" 2>&1)" == *$'\nNAME'* ]] || fail "man -l $page.1"
done
# From the checkout too, the link included.
[[ "$(MANWIDTH=80 man -l "$source/doc/veltrix-fpu.1" 2>&1)" == *Alt+Enter* ]] || fail "man -l doc/veltrix-fpu.1"
desktop=$prefix/share/applications/veltrix.desktop
[[ -e "$desktop" ]] || fail "share/applications/veltrix.desktop is missing"
report=$(desktop-file-validate "$desktop" 2>&1) || fail "installed desktop file: $report"
grep -q '^Icon=veltrix$' "$desktop" || fail "the desktop file names another icon"
for size in 16 24 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/veltrix.png
  [[ -e "$icon" ]] || fail "icon ${size}x$size is missing"
  # The PNG header's width and height.
  read -r width height <<<"$(od -An -tu1 -j16 -N8 "$icon" | awk '{print $3 * 256 + $4, $7 * 256 + $8}')"
  [[ "$width $height" == "$size $size" ]] || fail "icon ${size}x$size is ${width}x$height"
done
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/veltrix.svg" || fail "the SVG icon is missing"
echo "ok: installed stripped programs, manual pages, desktop file and icons"

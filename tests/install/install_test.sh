#!/usr/bin/env bash
# cmake --install --strip into a scratch prefix with a blank in its path: the
# three programs without debug information, the manual pages (readable with
# man -l, naming the installed README), the README and the licences, the desktop
# file (valid for desktop-file-validate, starting the program by its full path),
# the AppStream metainfo beside it and the icon in every size of the theme.
#   install_test.sh BUILD_DIR SOURCE_DIR [RUNNER [ARGUMENT...]]
# RUNNER and its arguments (an emulator: qemu-s390x -L SYSROOT) run the
# installed programs of a cross build.
set -euo pipefail
build=$1
source=$2
emulator=("${@:3}")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix="$scratch/Veltrix installed"
fail() {
  echo "FAIL: $*"
  exit 1
}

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
  text=$(cd "$prefix/share/man" && MANWIDTH=80 man -l "$file" 2>&1)
  [[ "$text" == *$'\nNAME'* ]] || fail "man -l $page.1"
  [[ "$text" == *share/doc/veltrix/README.md* ]] || fail "$page.1 does not say where the README is"
done
# The help screen's "see README.md" and the manual pages point there.
for file in README.md copyright LICENSE-Terminus.txt; do
  [[ -e "$prefix/share/doc/veltrix/$file" ]] || fail "share/doc/veltrix/$file is missing"
done
cmp -s "$source/README.md" "$prefix/share/doc/veltrix/README.md" || fail "the installed README differs"
cmp -s "$source/src/host/fonts/LICENSE-Terminus.txt" "$prefix/share/doc/veltrix/LICENSE-Terminus.txt" ||
  fail "the installed font licence differs"
# From the checkout too, the link included.
[[ "$(MANWIDTH=80 man -l "$source/doc/veltrix-fpu.1" 2>&1)" == *Alt+Enter* ]] || fail "man -l doc/veltrix-fpu.1"
desktop=$prefix/share/applications/veltrix.desktop
[[ -e "$desktop" ]] || fail "share/applications/veltrix.desktop is missing"
report=$(desktop-file-validate "$desktop" 2>&1) || fail "installed desktop file: $report"
[[ -z "$report" ]] || fail "installed desktop file: $report"
# The full path, quoted for its blank: the menu starts it before bin/ is on PATH;
# --desktop: its files go into the pictures folder, not the folder the menu starts it in.
exec_line=$(grep '^Exec=' "$desktop")
[[ "$exec_line" == "Exec=\"$prefix/bin/veltrix-fpu\" --desktop" ]] || fail "the desktop file has $exec_line"
metainfo=$prefix/share/metainfo/org.veltrix.veltrix.metainfo.xml
[[ -e "$metainfo" ]] || fail "share/metainfo/org.veltrix.veltrix.metainfo.xml is missing"
grep -q '<launchable type="desktop-id">veltrix.desktop</launchable>' "$metainfo" ||
  fail "the metainfo does not name the desktop file"
grep -q '^Icon=veltrix$' "$desktop" || fail "the desktop file names another icon"
for size in 16 24 32 48 64 128 256; do
  icon=$prefix/share/icons/hicolor/${size}x${size}/apps/veltrix.png
  [[ -e "$icon" ]] || fail "icon ${size}x$size is missing"
  # The PNG header's width and height.
  read -r width height <<<"$(od -An -tu1 -j16 -N8 "$icon" | awk '{print $3 * 256 + $4, $7 * 256 + $8}')"
  [[ "$width $height" == "$size $size" ]] || fail "icon ${size}x$size is ${width}x$height"
done
grep -q '<svg' "$prefix/share/icons/hicolor/scalable/apps/veltrix.svg" || fail "the SVG icon is missing"
echo "ok: installed stripped programs, manual pages, documentation, desktop file, metainfo and icons"

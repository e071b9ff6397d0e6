#!/usr/bin/env bash
# Checks the release as a user gets it, in a fresh Wine prefix of its own: the checksums, the
# installer (an older version first, then this one over it while the older one runs), the
# installed program with Program Files read-only as it is to a user, the installer through its
# pages while Countora runs and the program its finish page starts, the uninstaller (silent,
# and through its pages with its question answered), the zip unpacked into a writable and
# into a read-only folder, the README's pictures, the main window's layout at 144 DPI, and the
# countora-cli tests against the Windows countora-cli.exe.
# Fails when any step fails; prints its wall time.
# Usage: release-test.sh   (after scripts/setup.sh; scripts/test.sh runs it as a stage)
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
started=$(date +%s)
build="$top/build/win"
work="$top/build/release"
dist="$top/dist"

"$top/scripts/package.sh" "$build" >/dev/null
cmake --build "$build" --target release_tests >/dev/null
version="$(sed -n 's/^project(Countora VERSION \([0-9.]*\).*/\1/p' "$top/CMakeLists.txt")"
zip="$dist/Countora-$version-win64.zip"
setup="$dist/Countora-$version-win64-setup.exe"

echo "-- SHA256SUMS matches the files"
(cd "$dist" && sha256sum --check --strict SHA256SUMS)

status=0
echo "-- the same commit packaged again gives the same files"
# The programs are built once; the second run strips, zips and packs them again. The link must
# write no time of its own either: the program's header holds none (0).
first_sums="$(cat "$dist/SHA256SUMS")"
"$top/scripts/package.sh" "$build" >/dev/null
if [ "$first_sums" != "$(cat "$dist/SHA256SUMS")" ]; then
  echo "FAILED: SHA256SUMS differs between two runs of package.sh:"
  diff <(echo "$first_sums") "$dist/SHA256SUMS" || true
  status=1
fi
pe_time() { od -An -tu4 -j $(($(od -An -tu4 -j 60 -N4 "$1") + 8)) -N4 "$1" | tr -d ' '; }
for program in "$build/countora.exe" "$build/cli/countora-cli.exe"; do
  if [ "$(pe_time "$program")" != 0 ]; then
    echo "FAILED: the link wrote a time into $program: $(pe_time "$program")"
    status=1
  fi
done

# The folders made read-only are made writable again on every way out; so is the work folder
# before it is removed (a run that was stopped may have left one locked).
ro_folders=()
unlock() {
  local f
  for f in "${ro_folders[@]}"; do chattr -i "$f" 2>/dev/null || true; done
  ro_folders=()
}
lock() { chattr +i "$1"; ro_folders+=("$1"); }
if [ -d "$work" ]; then
  find "$work" -maxdepth 3 -type d -exec chattr -i {} + 2>/dev/null || true
  find "$work/prefix/drive_c/Program Files" -maxdepth 1 -type d -exec chattr -i {} + 2>/dev/null || true
  rm -rf "$work"
fi
mkdir -p "$work"

# The older version the upgrade starts from: the same files under an older version number.
makensis -V1 -INPUTCHARSET UTF8 -DVERSION=0.9.0 -DSTAGE="$build/package/Countora-$version-win64" \
  -DICON="$top/app/countora.ico" -DLICENSE_PAGE="$build/package/license-page.txt" \
  -DOUTFILE="$work/Countora-0.9.0-win64-setup.exe" "$top/installer/countora.nsi"

# A folder the program cannot write needs chattr +i (the tests run as root, to whom chmod means
# nothing); where the file system refuses it, the steps that need one are left out and say so.
can_lock=1
mkdir -p "$work/probe"
if chattr +i "$work/probe" 2>/dev/null; then chattr -i "$work/probe"; else can_lock=0; fi
rmdir "$work/probe"

prefix="$work/prefix"
"$top/scripts/wine-prefix.sh" "$prefix"
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
. "$top/scripts/xvfb.sh"
own_display=0
cleanup() {
  unlock
  wineserver -k 2>/dev/null || true
  if [ "$own_display" = 1 ]; then stop_xvfb; fi
}
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  start_xvfb
  own_display=1
fi
setsid wineserver -p </dev/null >/dev/null 2>&1 &

windows_path() { printf 'Z:%s' "${1//\//\\}"; }
export COUNTORA_SETUP="$(windows_path "$setup")"
export COUNTORA_OLD_SETUP="$(windows_path "$work/Countora-0.9.0-win64-setup.exe")"
export COUNTORA_FINISH_PICTURE="$(windows_path "$top/installer/finish-page.bmp")"
# Each step runs even when one before it failed, so that a run names every failure; the
# script fails when any did.
# step TITLE SUITE [TEST-PREFIX]
step() {
  echo "-- $1"
  wine "$build/release_tests.exe" --gtest_filter="$2.${3:-}*" --gtest_brief=1 || status=1
}

step "installer: over an older running version, files, shortcut, entry, version resources" Install
installed="$prefix/drive_c/Program Files/Countora"
if [ "$can_lock" = 1 ]; then
  lock "$installed"
  export COUNTORA_PROGRAM_FILES_READ_ONLY=1
  step "installed program with Program Files read-only; countora-cli.exe" Installed
  step "installed with its pages while Countora runs, which it asks to close; the finish page's start" InstallAsked
  unlock
else
  echo "-- SKIPPED: no chattr +i on this file system: the installed program with Program Files read-only"
  export COUNTORA_PROGRAM_FILES_READ_ONLY=0
  step "installed countora-cli.exe" Installed Cli
  step "installed with its pages while Countora runs, which it asks to close" InstallAsked
fi
step "silent uninstaller" Uninstall
step "installed again, then uninstalled answering its question" UninstallAsked

unzip -q "$zip" -d "$work/writable"
unzip -q "$zip" -d "$work/read-only"
export COUNTORA_PORTABLE_RW="$(windows_path "$work/writable/Countora-$version-win64")"
export COUNTORA_PORTABLE_RO="$(windows_path "$work/read-only/Countora-$version-win64")"
if [ "$can_lock" = 1 ]; then
  lock "$work/read-only/Countora-$version-win64"
  step "portable zip in a writable and in a read-only folder" Portable
  unlock
else
  echo "-- SKIPPED: no chattr +i on this file system: the portable zip in a read-only folder"
  step "portable zip in a writable folder" Portable Writable
fi

echo "-- the main window's layout and result boxes at 144 DPI"
# The same prefix with the screen at 150 %: every size in the window must grow with it (the
# other window tests hold their 96-DPI figures).
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null
wine "$build/tests/window/main_window_tests.exe" --gtest_brief=1 \
  --gtest_filter='MainWindowTest.OpensWithTheLayoutOfItsDesign' || status=1
wine "$build/tests/window/display_tests.exe" --gtest_brief=1 \
  --gtest_filter='MainWindowTest.EveryBoxShowsANineDigitCountWhole' || status=1

echo "-- the countora-cli tests against the Windows countora-cli.exe"
# The native test program runs the Windows program through Wine (its few tests of the reader
# alone run natively again, in no time).
COUNTORA_CLI_COMMAND="wine '$build/cli/countora-cli.exe'" \
  "$top/build/native/tests/core/cli_tests" --gtest_filter='CliTest.*' --gtest_brief=1 || status=1

echo "-- the README's pictures, taken from this build"
# Each picture program (tests/window/NAME_shot.cpp for docs/NAME.png, the virtual desktop's size
# in its first lines) shows its windows on a virtual desktop, which draws the frames without a
# window manager, and writes what the screen shows. A picture that differs from the one in
# docs/ replaces it there, to be committed, and fails the step: the pictures can never show an
# older program. A few pixels (a caret that blinked) are not a change. They come last, at
# 96 DPI again: a virtual desktop leaves its size to the later windows of the session.
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null
for source in "$top"/tests/window/*_shot.cpp; do
  program="$(basename "$source" .cpp)"
  name="${program%_shot}" && name="${name//_/-}"
  size="$(sed -n 's|.*/desktop=shot,\([0-9]*x[0-9]*\).*|\1|p' "$source" | head -1)"
  bmp="$work/$name.bmp" png="$work/$name.png"
  if ! wine explorer "/desktop=shot,$size" "$build/tests/window/$program.exe" "$(windows_path "$bmp")" ||
    ! convert "$bmp" -strip -define png:exclude-chunks=date,time "$png"; then
    echo "FAILED: $program.exe made no picture"
    status=1
    continue
  fi
  differing="$(compare -metric AE "$png" "$top/docs/$name.png" null: 2>&1 || true)"
  if ! [ "$differing" -le 64 ] 2>/dev/null; then
    cp "$png" "$top/docs/$name.png"
    echo "FAILED: docs/$name.png was not what this build shows ($differing pixels differ): replaced, commit it"
    status=1
  fi
done

echo "release checks: $(( $(date +%s) - started )) s"
exit $status

#!/usr/bin/env bash
# Builds the Windows release (MinGW-w64, Release) and writes into dist/:
#   Countora-<version>-win64.zip        the portable program (unpack anywhere)
#   Countora-<version>-win64-setup.exe  the installer (NSIS, 64-bit)
#   SHA256SUMS                          the checksums of both
# The version is the project's VERSION in the top CMakeLists.txt. The same commit gives the same
# files, byte for byte: every time written into them is the commit's (SOURCE_DATE_EPOCH, which
# strip honours; the link writes none), and the zip lists its files in one order.
# Usage: package.sh [BUILD_DIR]   (default build/win, the tree scripts/setup.sh makes)
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$top/build/win}"
dist="$top/dist"

for tool in makensis zip sha256sum; do
  command -v "$tool" >/dev/null || { echo "package.sh: $tool is missing; run scripts/setup.sh" >&2; exit 1; }
done
export SOURCE_DATE_EPOCH="${SOURCE_DATE_EPOCH:-$(git -C "$top" log -1 --format=%ct 2>/dev/null || echo 0)}"
version="$(sed -n 's/^project(Countora VERSION \([0-9.]*\).*/\1/p' "$top/CMakeLists.txt")"
[ -n "$version" ] || { echo "package.sh: no VERSION in CMakeLists.txt" >&2; exit 1; }

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-w64-x86_64.cmake" >/dev/null
fi
grep -q '^CMAKE_BUILD_TYPE:STRING=Release$' "$build/CMakeCache.txt" ||
  { echo "package.sh: $build is not a Release build" >&2; exit 1; }
cmake --build "$build" -j "${COUNTORA_JOBS:-$(nproc)}" --target countora countora-cli

# The files a user gets, under the names Windows users expect.
stage="$build/package/Countora-$version-win64"
rm -rf "$build/package"
mkdir -p "$stage"
cp "$build/countora.exe" "$build/cli/countora-cli.exe" "$top/app/ReadMe.txt" "$stage/"
cp "$top/LICENSE" "$stage/LICENSE.txt"
cp "$top/installer/THIRD-PARTY-NOTICES.txt" "$stage/"
x86_64-w64-mingw32-strip "$stage/countora.exe" "$stage/countora-cli.exe"
# Notepad of old shows a file with LF line ends as one line.
sed -i 's/\r*$/\r/' "$stage/LICENSE.txt"
# The installer's licence box wraps lines itself: it gets the licence in whole paragraphs.
license_page="$build/package/license-page.txt"
awk 'NF { line = line (line == "" ? "" : " ") $0; next }
     { if (line != "") print line; print ""; line = "" }
     END { if (line != "") print line }' "$top/LICENSE" | sed 's/$/\r/' >"$license_page"

mkdir -p "$dist"
zip_name="Countora-$version-win64.zip"
setup_name="Countora-$version-win64-setup.exe"
rm -f "$dist/$zip_name" "$dist/$setup_name" "$dist/SHA256SUMS"
# The same files give the same zip: fixed times, no extra attributes, a sorted list.
# (A zip holds local times: they are read in UTC.)
touch -d "@$SOURCE_DATE_EPOCH" "$stage"/*
(cd "$build/package" && find "Countora-$version-win64" -type f | LC_ALL=C sort |
  TZ=UTC zip -q -X -9 "$dist/$zip_name" -@)

makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSTAGE="$stage" -DICON="$top/app/countora.ico" \
  -DLICENSE_PAGE="$license_page" -DOUTFILE="$dist/$setup_name" "$top/installer/countora.nsi"

(cd "$dist" && sha256sum "$zip_name" "$setup_name" > SHA256SUMS)
echo "package.sh: wrote $dist/$zip_name, $dist/$setup_name and SHA256SUMS"

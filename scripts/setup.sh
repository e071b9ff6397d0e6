#!/usr/bin/env bash
# Installs what Countora needs on Debian, builds it (native core and tools, Windows program and
# window tests) and prepares the Wine prefix for the tests. Idempotent: quick when all is there.
set -euo pipefail
top="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

packages=(
  cmake ninja-build g++ pkg-config clang-14 libclang-rt-14-dev
  googletest libgtest-dev libbenchmark-dev libcli11-dev nlohmann-json3-dev
  g++-mingw-w64-x86-64 mingw-w64-x86-64-dev
  wine wine64 xvfb xauth x11-utils imagemagick
  fonts-ipafont-gothic fonts-wine manpages-ja unicode-data
  nsis zip unzip e2fsprogs
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

jobs="${COUNTORA_JOBS:-$(nproc)}"
# Every configure gets the options, a reused build tree too: configured once without them, a
# tree would otherwise keep its old values (COUNTORA_WERROR=ON silently dropped, for one).
# Warnings are errors by default, as in CI: run.sh and test.sh then configure the trees alike,
# and whichever runs second reuses what the first built instead of rebuilding every target.
werror="-DCOUNTORA_WERROR=${COUNTORA_WERROR:-ON}"

# Native: the core, its tests under sanitizers, the command-line counter.
cmake -S "$top" -B "$top/build/native" -G Ninja -DCOUNTORA_SANITIZE=ON -DCOUNTORA_BENCH=OFF "$werror" >/dev/null
cmake --build "$top/build/native" -j "$jobs"

# Windows: countora.exe and the window tests, cross-built with MinGW-w64.
cmake -S "$top" -B "$top/build/win" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$top/cmake/mingw-w64-x86_64.cmake" "$werror" >/dev/null
cmake --build "$top/build/win" -j "$jobs"

"$top/scripts/wine-prefix.sh" "$top/build/win/wineprefix"

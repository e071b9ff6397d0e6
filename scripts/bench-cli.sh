#!/bin/sh
# Times countora-cli on 100 MB of Shift_JIS Japanese prose against
#   iconv -f CP932 -t UTF-8 FILE | wc -m
# (whole processes, the same run, best of several) and prints the ratio. The goal is 10x.
# The text is the prose of Debian's manpages-ja (package manpages-ja), converted with iconv.
#
#   scripts/bench-cli.sh [path/to/countora-cli] [runs]
# The default program is build/bench/cli/countora-cli, the Release build that scripts/bench.sh
# makes (the README's benchmark command).
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
cli=${1:-$root/build/bench/cli/countora-cli}
runs=${2:-5}
target_bytes=100000000
work=${TMPDIR:-/tmp}/countora-bench-cli
file=$work/sjis-100mb.txt

[ -x "$cli" ] || { echo "no countora-cli at $cli (run scripts/bench.sh, which builds it in Release)" >&2; exit 2; }
command -v iconv >/dev/null || { echo "iconv is missing" >&2; exit 2; }
mkdir -p "$work"

if [ ! -s "$file" ]; then
  [ -d /usr/share/man/ja ] || { echo "manpages-ja is not installed" >&2; exit 2; }
  # Lines of the manual pages that hold Japanese, with the roff requests and font escapes
  # taken out, in code page 932 (characters it lacks are left out by iconv -c).
  find /usr/share/man/ja -name '*.gz' | LC_ALL=C sort | xargs zcat 2>/dev/null |
    LC_ALL=C grep -v '^\.' |
    LC_ALL=C sed -e 's/\\f[BIRP]//g' -e 's/\\f(..//g' -e 's/\\[-&,/]//g' -e 's/\\e/\\/g' |
    LC_ALL=C grep '[^ -~]' |
    iconv -c -f UTF-8 -t CP932 > "$work/seed.txt" || true
  seed_bytes=$(wc -c < "$work/seed.txt")
  [ "$seed_bytes" -gt 0 ] || { echo "no text came out of manpages-ja" >&2; exit 2; }
  : > "$file"
  while [ "$(wc -c < "$file")" -lt "$target_bytes" ]; do cat "$work/seed.txt" >> "$file"; done
  rm -f "$work/seed.txt"
fi

now() { date +%s.%N; }
# best_of COMMAND...: the shortest wall time of $runs runs, in seconds.
best_of() {
  best=""
  i=0
  while [ $i -lt "$runs" ]; do
    start=$(now)
    "$@" > /dev/null
    end=$(now)
    best=$(awk -v s="$start" -v e="$end" -v b="$best" \
      'BEGIN { t = e - s; if (b == "" || t < b) b = t; printf "%.6f", b }')
    i=$((i + 1))
  done
  echo "$best"
}
pipeline() { iconv -f CP932 -t UTF-8 "$file" | wc -m; }

size=$(wc -c < "$file")
echo "file: $file ($size bytes, Shift_JIS)"
# Same counts: wc -m counts each LF; countora-cli counts each CR LF once with --count-newlines.
echo "wc -m (after iconv):               $(pipeline)"
echo "countora-cli --count-newlines:     $("$cli" --json --count-newlines "$file" |
  sed -e 's/.*"characters":\([0-9]*\).*/\1/')"
cat "$file" > /dev/null  # into the page cache for both

cli_time=$(best_of "$cli" "$file")
pipe_time=$(best_of pipeline)
awk -v size="$size" -v c="$cli_time" -v p="$pipe_time" 'BEGIN {
  mb = size / 1e6
  printf "countora-cli FILE:                 %.3f s (%.0f MB/s)\n", c, mb / c
  printf "iconv -f CP932 -t UTF-8 | wc -m:   %.3f s (%.0f MB/s)\n", p, mb / p
  printf "ratio (pipeline / countora-cli):   %.2fx (goal: 10x)\n", p / c
}'

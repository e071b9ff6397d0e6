#!/bin/sh
# countora-cli against its peers, each pair run interleaved (A B A B ...) and the medians
# compared, so that a machine whose load changes during the run slows both sides alike:
#   - one 100 MB file of mixed Japanese text with CR LF breaks, in Shift_JIS, EUC-JP and UTF-8,
#     every command pinned to one core: cat, a 64 KB read() loop (dd bs=64k),
#     iconv -t UTF-16LE | wc -c (what the characters count reports), iconv -t UTF-8 | wc -m,
#     and LC_ALL=C.UTF-8 wc -m on the UTF-8 file;
#   - 8 files of 100 MB: the default -j against -j 1;
#   - 1,000 files of 4 KB in one call: against -j 1, and against another build of the counter
#     (COUNTORA_BASELINE_CLI, such as one of an earlier commit) when given.
# The goals are printed beside the ratios. The text is the prose of Debian's manpages-ja.
#
#   scripts/bench-cli.sh [path/to/countora-cli] [pairs]
# The default program is build/bench/cli/countora-cli, the Release build of scripts/bench.sh.
# COUNTORA_BENCH_CORE picks the core of the single-file runs (default: the last one).
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
cli=${1:-$root/build/bench/cli/countora-cli}
case $cli in /*) ;; *) cli=$(pwd)/$cli ;; esac
pairs=${2:-7}
baseline=${COUNTORA_BASELINE_CLI:-}
target_bytes=100000000
work=${TMPDIR:-/tmp}/countora-bench-cli
core=${COUNTORA_BENCH_CORE:-$(($(nproc) - 1))}

[ -x "$cli" ] || { echo "no countora-cli at $cli (run scripts/bench.sh, which builds it in Release)" >&2; exit 2; }
for tool in iconv taskset dd wc; do
  command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 2; }
done
[ "$pairs" -ge 7 ] || { echo "at least 7 pairs" >&2; exit 2; }
mkdir -p "$work"

# The text: lines of the manual pages that hold Japanese, with the roff requests and font escapes
# taken out, limited to what code page 932 holds, with CR LF breaks, repeated to 100 MB.
if [ ! -s "$work/utf8.txt" ] || [ ! -s "$work/sjis.txt" ] || [ ! -s "$work/euc.txt" ]; then
  [ -d /usr/share/man/ja ] || { echo "manpages-ja is not installed" >&2; exit 2; }
  find /usr/share/man/ja -name '*.gz' | LC_ALL=C sort | xargs zcat 2>/dev/null |
    LC_ALL=C grep -v '^\.' |
    LC_ALL=C sed -e 's/\\f[BIRP]//g' -e 's/\\f(..//g' -e 's/\\[-&,/]//g' -e 's/\\e/\\/g' |
    iconv -c -f UTF-8 -t CP932 | iconv -f CP932 -t UTF-8 | LC_ALL=C sed 's/$/\r/' > "$work/seed.txt" || true
  [ -s "$work/seed.txt" ] || { echo "no text came out of manpages-ja" >&2; exit 2; }
  : > "$work/big.txt"
  # Enough for 100 MB in the encodings whose Japanese takes two bytes as well.
  while [ "$(wc -c < "$work/big.txt")" -lt $((target_bytes * 3 / 2)) ]; do cat "$work/seed.txt" >> "$work/big.txt"; done
  head -c "$target_bytes" "$work/big.txt" > "$work/utf8.txt"
  iconv -f UTF-8 -t CP932 "$work/big.txt" | head -c "$target_bytes" > "$work/sjis.txt"
  iconv -f UTF-8 -t EUC-JP-MS "$work/big.txt" | head -c "$target_bytes" > "$work/euc.txt"
  rm -f "$work/seed.txt" "$work/big.txt"
fi
if [ ! -d "$work/small" ]; then
  mkdir -p "$work/small"
  head -c 4096000 "$work/sjis.txt" | (cd "$work/small" && split -b 4096 -a 4 - f)
fi

now() { date +%s.%N; }
# seconds COMMAND...: the wall time of one run, output thrown away.
seconds() {
  start=$(now)
  "$@" > /dev/null
  end=$(now)
  awk -v s="$start" -v e="$end" 'BEGIN { printf "%.6f\n", e - s }'
}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# pair NAME_A NAME_B -- runs a_cmd and b_cmd (shell functions) interleaved; sets ta and tb.
pair() {
  : > "$work/a.times"
  : > "$work/b.times"
  i=0
  while [ $i -lt "$pairs" ]; do
    seconds a_cmd >> "$work/a.times"
    seconds b_cmd >> "$work/b.times"
    i=$((i + 1))
  done
  ta=$(median < "$work/a.times")
  tb=$(median < "$work/b.times")
}
# report LABEL GOAL_TEXT: the peer's median, the counter's, and how many times faster it is.
report() {
  awk -v label="$1" -v goal="$2" -v a="$ta" -v b="$tb" -v mb="$mb" 'BEGIN {
    printf "  %-34s %8.4f s (%6.0f MB/s)  countora-cli %8.4f s (%6.0f MB/s)  peer/cli %6.2fx  %s\n",
      label, a, mb / a, b, mb / b, a / b, goal
  }'
}

pin="taskset -c $core"
echo "countora-cli: $cli"
echo "pairs: $pairs, interleaved, medians; single-file runs pinned to core $core"
echo "load at start: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"

for enc in sjis euc utf8; do
  file=$work/$enc.txt
  case $enc in
    sjis) from=CP932 ;;
    euc) from=EUC-JP-MS ;;
    utf8) from=UTF-8 ;;
  esac
  mb=$(awk -v s="$(wc -c < "$file")" 'BEGIN { print s / 1e6 }')
  cat "$file" > /dev/null  # into the page cache
  echo "$enc: $file ($mb MB), one core"
  b_cmd() { $pin "$cli" -j 1 "$file"; }
  a_cmd() { $pin cat "$file"; }
  pair; report "cat" "(goal: cli within 3x, ratio >= 0.33)"
  a_cmd() { $pin dd if="$file" of=/dev/null bs=64k status=none; }
  pair; report "64 KB read() loop (dd bs=64k)" ""
  a_cmd() { $pin sh -c 'iconv -f "$1" -t UTF-16LE "$2" | wc -c' sh "$from" "$file"; }
  pair; report "iconv -t UTF-16LE | wc -c" "(goal: >= 10x)"
  a_cmd() { $pin sh -c 'iconv -f "$1" -t UTF-8 "$2" | LC_ALL=C.UTF-8 wc -m' sh "$from" "$file"; }
  pair; report "iconv -t UTF-8 | wc -m" ""
  if [ $enc = utf8 ]; then
    a_cmd() { LC_ALL=C.UTF-8 $pin wc -m "$file"; }
    pair; report "LC_ALL=C.UTF-8 wc -m" ""
  fi
done

# The three files, eight names (paths under $work hold no spaces).
eight="$work/sjis.txt $work/euc.txt $work/utf8.txt $work/sjis.txt $work/euc.txt $work/utf8.txt $work/sjis.txt $work/euc.txt"
mb=800
echo "8 files of 100 MB, all cores"
a_cmd() { "$cli" -j 1 $eight; }
b_cmd() { "$cli" $eight; }
pair; report "countora-cli -j 1" "(goal: >= 5x)"

mb=4.096
cd "$work/small"
echo "1,000 files of 4 KB in one call"
a_cmd() { "$cli" -j 1 f*; }
b_cmd() { "$cli" f*; }
pair; report "countora-cli -j 1" ""
if [ -n "$baseline" ]; then
  a_cmd() { "$baseline" f*; }
  pair; report "baseline $(basename "$baseline")" "(goal: >= 3x)"
fi
cd "$root"

if command -v /usr/bin/time >/dev/null; then
  echo "peak memory (maximum resident set)"
  /usr/bin/time -o "$work/rss" -f "  8 files of 100 MB, all cores: %M KB" "$cli" $eight > /dev/null
  cat "$work/rss"
  /usr/bin/time -o "$work/rss" -f "  /dev/zero for 3 s: %M KB" timeout 3 "$cli" /dev/zero > /dev/null 2>&1 || true
  grep KB "$work/rss"
  /usr/bin/time -o "$work/rss" -f "  8 x /dev/zero for 3 s, -j 8: %M KB" timeout 3 "$cli" -j 8 \
    /dev/zero /dev/zero /dev/zero /dev/zero /dev/zero /dev/zero /dev/zero /dev/zero > /dev/null 2>&1 || true
  grep KB "$work/rss"
fi
echo "load at end: $(cut -d' ' -f1-3 /proc/loadavg)"

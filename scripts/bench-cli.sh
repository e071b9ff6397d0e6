#!/bin/sh
# countora-cli against its peers. Whole processes are timed by scripts/bench-timer.py, each pair
# run interleaved (A B A B ...) and the medians compared, so that a machine whose load changes
# during the run slows both sides alike. Every figure is printed beside its goal, with "not met"
# where it is not.
#   - 100 MB files of mixed Japanese text with CR LF breaks, in Shift_JIS, EUC-JP, UTF-8 and
#     UTF-16LE, and one of half-width katakana in UTF-8, each cut at the end of a line. Each is
#     timed in the three page-cache layouts a user's files have: written through a pipe, copied
#     with cp, and read back from disk (its pages written out and dropped, fsync and
#     posix_fadvise DONTNEED, only its own, then read once). Pinned to one core: against cat, a
#     64 KB read() loop (dd bs=64k), iconv -t UTF-16LE | wc -c (what the characters count
#     reports), iconv -t UTF-8 | wc -m, LC_ALL=C.UTF-8 wc -m on UTF-8, and --details against
#     the plain count;
#   - the default -j against -j 1 on one 100 MB file, 8 files of 100 MB, 1,000 files of 4 KB
#     and 100,000 files of 100 B; the last also against wc -m, and 1,000 files of 4 KB against
#     another build of the counter (COUNTORA_BASELINE_CLI, such as one of an earlier commit)
#     when given;
#   - peak memory: 100,000 files, /dev/zero plain and with --details, a 10 GiB sparse file with
#     --details, 8 x /dev/zero at -j 8.
# The text is the prose of Debian's manpages-ja. The small files hold whole lines.
#
#   scripts/bench-cli.sh [path/to/countora-cli] [pairs]
# The default program is build/bench/cli/countora-cli, the Release build of scripts/bench.sh.
# COUNTORA_BENCH_CORE picks the core of the single-file runs (default: the last one).
# COUNTORA_BENCH_DIR is where the files go (default build/bench-cli: a disk, as a tmpfs would
# keep the pages whatever is dropped); they take about 1.5 GB.
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
cli=${1:-$root/build/bench/cli/countora-cli}
case $cli in /*) ;; *) cli=$(pwd)/$cli ;; esac
pairs=${2:-7}
baseline=${COUNTORA_BASELINE_CLI:-}
target_bytes=${COUNTORA_BENCH_BYTES:-100000000}  # of each large file; smaller for a quick try
work=${COUNTORA_BENCH_DIR:-$root/build/bench-cli}
core=${COUNTORA_BENCH_CORE:-$(($(nproc) - 1))}
timer="python3 $root/scripts/bench-timer.py"

[ -x "$cli" ] || { echo "no countora-cli at $cli (run scripts/bench.sh, which builds it in Release)" >&2; exit 2; }
for tool in iconv taskset dd wc split python3; do
  command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 2; }
done
[ "$pairs" -ge 7 ] || { echo "at least 7 pairs" >&2; exit 2; }
mkdir -p "$work"

# The text: lines of the manual pages that hold Japanese, with the roff requests and font escapes
# taken out, limited to what code page 932 holds, with CR LF breaks, repeated to 100 MB.
if [ ! -s "$work/utf8.txt" ] || [ ! -s "$work/sjis.txt" ] || [ ! -s "$work/euc.txt" ] ||
  [ ! -s "$work/utf16.txt" ] || [ ! -s "$work/hankaku.txt" ]; then
  [ -d /usr/share/man/ja ] || { echo "manpages-ja is not installed" >&2; exit 2; }
  find /usr/share/man/ja -name '*.gz' | LC_ALL=C sort | xargs zcat 2>/dev/null |
    LC_ALL=C grep -v '^\.' |
    LC_ALL=C sed -e 's/\\f[BIRP]//g' -e 's/\\f(..//g' -e 's/\\[-&,/]//g' -e 's/\\e/\\/g' |
    iconv -c -f UTF-8 -t CP932 | iconv -f CP932 -t UTF-8 | LC_ALL=C sed 's/$/\r/' > "$work/seed.txt" || true
  [ -s "$work/seed.txt" ] || { echo "no text came out of manpages-ja" >&2; exit 2; }
  : > "$work/big.txt"
  # Enough for 100 MB in UTF-16LE, where the ASCII takes two bytes as well.
  while [ "$(wc -c < "$work/big.txt")" -lt $((target_bytes * 2)) ]; do cat "$work/seed.txt" >> "$work/big.txt"; done
  # Each is cut at the last line end before 100 MB: a character boundary in every encoding.
  more=$((target_bytes + 65536))
  head -c "$more" "$work/big.txt" > "$work/utf8.txt"
  iconv -f UTF-8 -t CP932 "$work/big.txt" | head -c "$more" > "$work/sjis.txt"
  iconv -f UTF-8 -t EUC-JP-MS "$work/big.txt" | head -c "$more" > "$work/euc.txt"
  iconv -f UTF-8 -t UTF-16LE "$work/big.txt" | head -c "$more" > "$work/utf16.txt"
  yes 'ｶﾀｶﾅﾉﾌﾞﾝｼｮｳｦｶｿﾞｴﾙ｡ﾊﾝｶｸﾀﾞｹﾃﾞｶｲﾀｷﾞｮｳﾃﾞｽ｡ﾃﾞｰﾀﾍﾞｰｽﾉｷｰﾜｰﾄﾞﾓﾊﾝｶｸｶﾅ｡' | LC_ALL=C sed 's/$/\r/' |
    head -c "$more" > "$work/hankaku.txt"
  for f in utf8 sjis euc hankaku; do $timer cut "$work/$f.txt" "$target_bytes" 1; done
  $timer cut "$work/utf16.txt" "$target_bytes" 2
  rm -f "$work/seed.txt" "$work/big.txt"
fi
# Small files of whole lines (split -C never cuts a line shorter than the size).
if [ ! -d "$work/small" ]; then
  mkdir -p "$work/small"
  LC_ALL=C awk 'length($0) < 4000' "$work/sjis.txt" | head -c 4096000 | (cd "$work/small" && split -C 4096 -a 4 - f)
  (cd "$work/small" && ls | LC_ALL=C sort | tail -n +1001 | xargs -r rm -f)
fi
if [ ! -d "$work/tiny" ]; then
  mkdir -p "$work/tiny"
  LC_ALL=C awk 'length($0) < 100' "$work/utf8.txt" | head -c 9000000 |
    (cd "$work/tiny" && split -C 100 -a 5 - t)
  # Exactly 100,000 of them.
  (cd "$work/tiny" && ls | LC_ALL=C sort | tail -n +100001 | xargs -r rm -f)
fi

# pair 'A COMMAND' 'B COMMAND': A and B interleaved; sets ta and tb (medians, seconds). B is
# countora-cli.
pair() {
  set -- $($timer pair "$pairs" "$1" "$2")
  ta=$1 tb=$2
}
# report LABEL KIND GOAL: the peer's median and the counter's beside each other, then the figure
# and its goal. KIND "time": the counter's time as a multiple of the peer's, goal an upper
# bound; "faster": how many times faster the counter is, goal a lower bound. No goal: "-".
report() {
  awk -v label="$1" -v kind="$2" -v goal="$3" -v a="$ta" -v b="$tb" -v mb="$mb" 'BEGIN {
    if (kind == "time") { v = b / a; figure = sprintf("%6.2fx its time", v); met = v <= goal; bound = "<= " }
    else { v = a / b; figure = sprintf("%6.2fx faster  ", v); met = v >= goal; bound = ">= " }
    verdict = goal == "-" ? "" : sprintf("goal %s%sx%s", bound, goal, met ? "" : "  not met")
    printf "  %-36s %8.4f s (%6.0f MB/s)  countora-cli %8.4f s (%6.0f MB/s)  %s  %s\n",
      label, a, mb / a, b, mb / b, figure, verdict
  }'
}
# memory LABEL GOAL_MB COMMAND...: the peak resident set of a run beside its goal.
memory() {
  label=$1 goal=$2
  shift 2
  /usr/bin/time -o "$work/rss" -f "%M" "$@" > /dev/null 2>&1 || true
  awk -v label="$label" -v goal="$goal" -v kb="$(tail -1 "$work/rss")" 'BEGIN {
    printf "  %-44s %7.1f MB  goal < %s MB%s\n", label, kb / 1024, goal, kb / 1024 < goal ? "" : "  not met"
  }'
}

echo "countora-cli: $cli"
echo "pairs: $pairs, interleaved, medians; single-file runs pinned to core $core"
echo "load at start: $(cut -d' ' -f1-3 /proc/loadavg) on $(nproc) cores"

# layouts SEED: the seed's bytes as the three files of the page-cache layouts, under $work.
layouts() {
  rm -f "$work/pipe.txt" "$work/cp.txt" "$work/disk.txt"
  cat "$1" | cat > "$work/pipe.txt"
  cp "$1" "$work/cp.txt"
  cp "$1" "$work/disk.txt"
  $timer drop "$work/disk.txt"
  cat "$work/disk.txt" > /dev/null
}

for enc in sjis euc utf8 utf16 hankaku; do
  case $enc in
    sjis) from=CP932 cat_goal=3 iconv_goal=10 ;;
    euc) from=EUC-JP-MS cat_goal=3 iconv_goal=10 ;;
    utf8) from=UTF-8 cat_goal=3 iconv_goal=10 ;;
    utf16) from=UTF-16LE cat_goal=1.6 iconv_goal=- ;;
    hankaku) from=UTF-8 cat_goal=1.6 iconv_goal=- ;;
  esac
  layouts "$work/$enc.txt"
  mb=$(awk -v s="$(wc -c < "$work/pipe.txt")" 'BEGIN { print s / 1e6 }')
  for layout in pipe cp disk; do
    file=$work/$layout.txt
    case $layout in
      pipe) how="written through a pipe" ;;
      cp) how="copied with cp" ;;
      disk) how="read back from disk" ;;
    esac
    echo "$enc ($mb MB), $how, one core"
    cli1="taskset -c $core $cli -j 1 $file"
    pair "taskset -c $core cat $file" "$cli1"
    report "cat" time "$cat_goal"
    pair "taskset -c $core dd if=$file of=/dev/null bs=64k status=none" "$cli1"
    report "64 KB read() loop (dd bs=64k)" time -
    pair "taskset -c $core sh -c 'iconv -f $from -t UTF-16LE $file | wc -c'" "$cli1"
    report "iconv -t UTF-16LE | wc -c" faster "$iconv_goal"
    pair "taskset -c $core sh -c 'iconv -f $from -t UTF-8 $file | LC_ALL=C.UTF-8 wc -m'" "$cli1"
    report "iconv -t UTF-8 | wc -m" faster -
    if [ "$from" = UTF-8 ]; then
      pair "env LC_ALL=C.UTF-8 taskset -c $core wc -m $file" "$cli1"
      report "LC_ALL=C.UTF-8 wc -m" faster -
    fi
    if [ "$enc" != hankaku ]; then
      pair "$cli1" "taskset -c $core $cli -j 1 --details $file"
      report "--details against the plain count" time 3
    fi
  done
done

# The default -j is never slower than -j 1 by more than 5 %, on any mix of files.
echo "one 100 MB file (Shift_JIS, read back from disk), all cores"
layouts "$work/sjis.txt"
mb=$(awk -v s="$(wc -c < "$work/disk.txt")" 'BEGIN { print s / 1e6 }')
pair "$cli -j 1 $work/disk.txt" "$cli $work/disk.txt"
report "countora-cli -j 1" time 1.05

# The four files, eight names (paths under $work hold no spaces).
eight="$work/sjis.txt $work/euc.txt $work/utf8.txt $work/utf16.txt $work/sjis.txt $work/euc.txt $work/utf8.txt $work/utf16.txt"
mb=$(cat $eight | wc -c | awk '{ print $1 / 1e6 }')
echo "8 files of 100 MB, all cores"
pair "$cli -j 1 $eight" "$cli $eight"
report "countora-cli -j 1" time 1.05
report "countora-cli -j 1" faster 5

cd "$work/small"
mb=$(cat f* | wc -c | awk '{ print $1 / 1e6 }')
echo "1,000 files of 4 KB in one call"
pair "$cli -j 1 f*" "$cli f*"
report "countora-cli -j 1" time 1.05
if [ -n "$baseline" ]; then
  pair "$baseline f*" "$cli f*"
  report "baseline $(basename "$baseline")" faster 3
fi

cd "$work/tiny"
mb=$(find . -type f -printf '%s\n' | awk '{ n += $1 } END { print n / 1e6 }')
echo "100,000 files of 100 B (UTF-8) in one call"
pair "$cli -j 1 t*" "$cli t*"
report "countora-cli -j 1" time 1.05
pair "env LC_ALL=C.UTF-8 wc -m t*" "$cli t*"
report "LC_ALL=C.UTF-8 wc -m" faster 2

if command -v /usr/bin/time >/dev/null; then
  echo "peak memory (maximum resident set)"
  # The goal is for 1,000,000 files; 100,000 must be well under it. The names are expanded
  # here, so that only countora-cli is measured.
  memory "100,000 files of 100 B (table)" 16 "$cli" t*
  memory "100,000 files of 100 B (--json)" 16 "$cli" --json t*
  cd "$root"
  memory "8 files of 100 MB, all cores" 64 "$cli" $eight
  memory "/dev/zero for 3 s" 64 timeout 3 "$cli" /dev/zero
  memory "/dev/zero for 3 s, --details" 64 timeout 3 "$cli" --details /dev/zero
  # A file larger than memory, read a block at a time: it takes no room on the disk.
  truncate -s 10G "$work/sparse.bin"
  memory "10 GiB sparse file for 3 s, --details" 64 timeout 3 "$cli" --details "$work/sparse.bin"
  rm -f "$work/sparse.bin"
  memory "8 x /dev/zero for 3 s, -j 8" 64 timeout 3 "$cli" -j 8 \
    /dev/zero /dev/zero /dev/zero /dev/zero /dev/zero /dev/zero /dev/zero /dev/zero
fi
cd "$root"
rm -f "$work/pipe.txt" "$work/cp.txt" "$work/disk.txt"
echo "load at end: $(cut -d' ' -f1-3 /proc/loadavg)"

#!/usr/bin/env python3
"""The timer of scripts/bench-cli.sh: whole processes, timed from their start to their end.

  bench-timer.py pair PAIRS 'A COMMAND' 'B COMMAND'
      runs A and B in turn, A B A B ..., PAIRS times each, output to /dev/null, and prints the
      two medians in seconds. A command is split as the shell splits words; one that holds a
      pipe or a wildcard runs through sh. Nothing but the command itself falls inside a timing: the clock
      reads around the process's start and the wait for its end, with no shell, date or awk
      in between (which used to add 10-15 ms to every run and pull every ratio toward 1).
      The runs take the timer's own CPU affinity (taskset it to pin them).
  bench-timer.py drop FILE...
      writes the files' pages out (fsync) and drops them from the page cache
      (posix_fadvise DONTNEED): only these files' pages, not the whole machine's cache.
  bench-timer.py cut FILE BYTES UNIT
      cuts FILE to at most BYTES at the end of a line: after the last LF (UNIT 1) or LF 00
      (UNIT 2, UTF-16LE) before BYTES, so that the file ends at a character boundary.
"""
import os
import shlex
import statistics
import subprocess
import sys
import time


def run_once(argv, shell):
    with open(os.devnull, "wb") as null:
        start = time.perf_counter_ns()
        if shell:
            code = subprocess.call(["sh", "-c", argv], stdout=null)
        else:
            code = subprocess.call(argv, stdout=null)
        end = time.perf_counter_ns()
    if code != 0:
        sys.exit(f"bench-timer: {argv!r} exited with {code}")
    return (end - start) / 1e9


def command(text):
    words = shlex.split(text)
    return (text, True) if "|" in words or any("*" in w for w in words) else (words, False)


def pair(pairs, a_text, b_text):
    a, b = command(a_text), command(b_text)
    a_times, b_times = [], []
    for _ in range(pairs):
        a_times.append(run_once(*a))
        b_times.append(run_once(*b))
    print(f"{statistics.median(a_times):.6f} {statistics.median(b_times):.6f}")


def drop(paths):
    for path in paths:
        fd = os.open(path, os.O_RDONLY)
        try:
            os.fsync(fd)
            os.posix_fadvise(fd, 0, 0, os.POSIX_FADV_DONTNEED)
        finally:
            os.close(fd)


def cut(path, limit, unit):
    with open(path, "rb") as f:
        data = f.read(limit)
    end = len(data)
    if unit == 1:
        end = data.rfind(b"\n") + 1
    else:
        at = len(data) - len(data) % 2
        while at >= 2 and data[at - 2:at] != b"\n\x00":
            at -= 2
        end = at
    with open(path, "r+b") as f:
        f.truncate(end)


def main():
    if len(sys.argv) == 5 and sys.argv[1] == "pair":
        pair(int(sys.argv[2]), sys.argv[3], sys.argv[4])
    elif len(sys.argv) >= 3 and sys.argv[1] == "drop":
        drop(sys.argv[2:])
    elif len(sys.argv) == 5 and sys.argv[1] == "cut":
        cut(sys.argv[2], int(sys.argv[3]), int(sys.argv[4]))
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()

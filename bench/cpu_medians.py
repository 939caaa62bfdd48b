#!/usr/bin/env python3
"""Median whole-process CPU time (user + system) of commands run side by side.

Each round runs every command once, in turn, with its standard output thrown away, so that the
commands share the machine's moments alike; the CPU time of each run is read from the kernel's
account of the finished child. Prints each command's median, its ratio to the first command's,
and, with --sizes, the bytes it wrote.

Usage: cpu_medians.py [--runs N] [--sizes] TITLE COMMAND...
"""
import argparse
import os
import shlex
import statistics
import subprocess
import sys


def run_once(command):
    """Runs command; returns its CPU seconds and the bytes it wrote to standard output."""
    with open(os.devnull, "wb") as sink:
        counter = subprocess.Popen(shlex.split(command), stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        written = 0
        while True:
            piece = counter.stdout.read(1 << 16)
            if not piece:
                break
            written += len(piece)
            sink.write(piece)
        _, status, usage = os.wait4(counter.pid, 0)
        if status != 0:
            sys.exit(f"cpu_medians.py: {command} failed")
        return usage.ru_utime + usage.ru_stime, written


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--sizes", action="store_true")
    parser.add_argument("title")
    parser.add_argument("commands", nargs="+")
    args = parser.parse_args()
    cpu = {c: [] for c in args.commands}
    size = {}
    for command in args.commands:  # one warm-up run each
        run_once(command)
    for _ in range(args.runs):
        for command in args.commands:
            seconds, written = run_once(command)
            cpu[command].append(seconds)
            size[command] = written
    reference = statistics.median(cpu[args.commands[0]])
    print(f"\n{args.title} (CPU time, user + system, median of {args.runs} paired runs)")
    for command in args.commands:
        median = statistics.median(cpu[command])
        extra = f"  {size[command]:>10} bytes" if args.sizes else ""
        print(f"  {median * 1000:9.1f} ms  {median / reference:6.2f} x{extra}   {command}")


if __name__ == "__main__":
    main()

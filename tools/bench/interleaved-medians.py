#!/usr/bin/env python3
"""Whole processes timed side by side by hyperfine, in interleaved rounds.

    interleaved-medians.py RUNS COMMAND...

Each round runs every command RUNS / ROUNDS times (hyperfine -N, after a
warmup), in turn, so that a change of the machine's load falls on all of
them; prints each command's median over all its runs, in milliseconds, one
a line, in the order given.
"""
import json
import os
import statistics
import subprocess
import sys
import tempfile

ROUNDS = 5
WARMUP = 5


def main():
    runs = int(sys.argv[1])
    commands = sys.argv[2:]
    per_round = max(1, runs // ROUNDS)
    times = [[] for _ in commands]
    with tempfile.TemporaryDirectory() as folder:
        exported = os.path.join(folder, "times.json")
        for _ in range(ROUNDS):
            for i, command in enumerate(commands):
                subprocess.run(["hyperfine", "-N", "--style", "none", "--warmup", str(WARMUP), "--runs",
                                str(per_round), "--export-json", exported, command],
                               check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                with open(exported) as f:
                    times[i] += json.load(f)["results"][0]["times"]
    for t in times:
        print(f"{statistics.median(t) * 1000:.3f}")


main()

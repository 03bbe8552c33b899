#!/usr/bin/env python3
"""Whole processes timed side by side by hyperfine, in interleaved rounds.

    interleaved-medians.py [--rounds N] [--warmup N] RUNS COMMAND...

Each round runs every command RUNS / ROUNDS times (hyperfine -N, after a
warmup), in turn, so that a change of the machine's load falls on all of
them; prints each command's median over all its runs, in milliseconds, one
a line, in the order given.
"""
import argparse
import json
import os
import statistics
import subprocess
import tempfile


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--warmup", type=int, default=5)
    parser.add_argument("runs", type=int)
    parser.add_argument("commands", nargs="+")
    args = parser.parse_args()
    per_round = max(1, args.runs // args.rounds)
    times = [[] for _ in args.commands]
    with tempfile.TemporaryDirectory() as folder:
        exported = os.path.join(folder, "times.json")
        for _ in range(args.rounds):
            for i, command in enumerate(args.commands):
                subprocess.run(["hyperfine", "-N", "--style", "none", "--warmup", str(args.warmup), "--runs",
                                str(per_round), "--export-json", exported, command],
                               check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                with open(exported) as f:
                    times[i] += json.load(f)["results"][0]["times"]
    for t in times:
        print(f"{statistics.median(t) * 1000:.3f}")


main()

#!/usr/bin/env python3
"""The whole process with --steps against --exact alone, on the same matrix.

Times `kavrel` and `determ` with an integer matrix piped in, once with each
of `--steps`, `--steps=rows` and `--exact`, interleaved so that a change in
the machine's speed touches all of them, and prints the best and median
times of each and their ratios to `--exact` alone. The timed runs write to
/dev/null; one run of each beforehand keeps its output, and the steps must
reach the determinant that `--exact` prints.

Usage: bench/steps_process.py [BUILD] [--order N] [--runs R]
       (BUILD defaults to build)
"""
import argparse
import os
import re
import sys

from exact_process import matrix_text, output_of, run

MODES = ["--exact", "--steps", "--steps=rows"]


def determinant(output):
    return re.search(r"^determ=(\S+)$", output, re.M).group(1)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", nargs="?", default="build")
    parser.add_argument("--order", type=int, default=6)
    parser.add_argument("--runs", type=int, default=50)
    args = parser.parse_args()
    text = matrix_text(args.order, seed=args.order)
    null = os.open(os.devnull, os.O_WRONLY)
    print(f"order {args.order}, best and median of {args.runs} runs each, whole process")
    for program in ["kavrel", "determ"]:
        path = os.path.join(args.build, "apps", program, program)
        expected = determinant(output_of([path, "--exact"], text))
        for mode in MODES[1:]:
            got = determinant(output_of([path, mode], text))
            if got != expected:
                sys.exit(f"{program} {mode} reaches {got}, --exact prints {expected}")
        times = {mode: [] for mode in MODES}
        for _ in range(args.runs):
            for mode in MODES:
                times[mode].append(run([path, mode], text, null))
        best = {mode: min(t) for mode, t in times.items()}
        median = {mode: sorted(t)[len(t) // 2] for mode, t in times.items()}
        for mode in MODES:
            print(f"{program} {mode:13} best {best[mode] * 1e3:6.2f} ms, median"
                  f" {median[mode] * 1e3:6.2f} ms, ratio to --exact: best"
                  f" {best[mode] / best['--exact']:.2f}, median {median[mode] / median['--exact']:.2f}")
    os.close(null)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Two builds of one Google Benchmark program, compared as ratios in one run.

Runs BENCH_A and BENCH_B in turn, ROUNDS times each, with the same benchmark
arguments, keeps every benchmark's best processor time of each build and
prints them with their ratio (above 1: BENCH_B is slower). Alternating the
builds means a change in the machine's speed touches both; the best of
several rounds is what the code can do when nothing else gets in the way,
and processor time is what other work on a shared machine disturbs least
(--real for the wall clock, which a benchmark of several threads needs).

This weighs a speed-up that has no switch of its own: build the program once
with it and once without (in another build folder) and compare the two.

Usage: bench/compare_benchmarks.py BENCH_A BENCH_B [--rounds R] [--real] [-- ARGS...]
  e.g. bench/compare_benchmarks.py build/bench/bench_exact ../without/bench/bench_exact \\
           -- --benchmark_filter='exactSolve|exactDeterminant'
"""
import argparse
import json
import subprocess
import sys


def times_of(program, arguments, clock):
    """The time in seconds (`clock`: "cpu_time" or "real_time") of every
    benchmark of one run of the program."""
    done = subprocess.run([program, "--benchmark_format=json", *arguments],
                          check=True, capture_output=True, text=True)
    report = json.loads(done.stdout)
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
    return {b["name"]: b[clock] * scale[b["time_unit"]]
            for b in report["benchmarks"] if b.get("run_type", "iteration") == "iteration"}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("a")
    parser.add_argument("b")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--real", action="store_true", help="compare wall-clock times")
    argv = sys.argv[1:]
    passed = argv[argv.index("--") + 1:] if "--" in argv else []
    args = parser.parse_args(argv[:argv.index("--")] if "--" in argv else argv)
    args.arguments = passed

    best = [{}, {}]
    for _ in range(args.rounds):
        for k, program in enumerate((args.a, args.b)):
            clock = "real_time" if args.real else "cpu_time"
            for name, seconds in times_of(program, args.arguments, clock).items():
                best[k][name] = min(best[k].get(name, float("inf")), seconds)
    names = [name for name in best[0] if name in best[1]]
    if not names:
        sys.exit("the two programs have no benchmark in common")
    width = max(len(name) for name in names)
    print(f"best {'real' if args.real else 'processor'} time of {args.rounds} rounds;"
          f" A = {args.a}, B = {args.b}")
    print(f"{'benchmark':<{width}} {'A (ms)':>12} {'B (ms)':>12} {'B/A':>7}")
    for name in names:
        a, b = best[0][name], best[1][name]
        print(f"{name:<{width}} {a * 1e3:>12.3f} {b * 1e3:>12.3f} {b / a:>7.3f}")


if __name__ == "__main__":
    main()

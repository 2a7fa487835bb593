#!/usr/bin/env python3
"""The whole `kavrel --exact` process against sympy, or against another kavrel.

Times `kavrel --exact` with an integer matrix piped in, and a fresh Python
process that makes sympy compute the determinant and the inverse of the same
matrix. The runs are interleaved, so that a change in the machine's speed
touches both; the best of each is compared, and the medians. The timed runs
write their output to /dev/null (sympy prints only the determinant, kavrel
the whole inverse); one run of each beforehand keeps its output, and both
must give the same determinant.

With --against OTHER, two builds of kavrel are compared instead, at every
order of --orders: each run of one is followed by a run of the other, and
the line of an order gives the least processor time (user and system) of
each and their ratio (above 1: OTHER is slower). Both must print the same bytes. This is how a change that
claims to speed up the whole process (the way the programs are linked, the
heap's set-up) is weighed: two binaries, one run, best of many.

Usage: bench/exact_process.py [KAVREL] [--order N] [--runs R]
       bench/exact_process.py KAVREL --against OTHER [--orders 2,10,40] [--runs R]
       (KAVREL defaults to build/apps/kavrel/kavrel)
"""
import argparse
import importlib.util
import os
import random
import re
import tempfile
import sys
import time

SYMPY = """
import sys, sympy
rows = [[int(x) for x in line.split()] for line in sys.stdin.read().splitlines()[1:]]
m = sympy.Matrix(rows)
d = m.det()
m.inv()
print(d)
"""


def matrix_text(order, seed):
    rng = random.Random(seed)
    lines = [str(order)]
    for _ in range(order):
        lines.append(" ".join(str(rng.randint(-9, 9)) for _ in range(order)))
    return ("\n".join(lines) + "\n").encode()


def run(command, stdin, out, cpu=False):
    """Seconds from starting the command to its end, output going to `out`;
    with `cpu`, the processor time the process took instead (user and
    system), which other work on a busy machine disturbs far less.

    The input is in a pipe before the start, so that the clock sees the
    process and little of this script. A session of its own: without a
    controlling terminal the closing question ends the program instead of
    waiting for a key.
    """
    read_end, write_end = os.pipe()
    os.write(write_end, stdin)  # a matrix of order 40 fits in the pipe's buffer
    os.close(write_end)
    actions = [(os.POSIX_SPAWN_DUP2, read_end, 0),
               (os.POSIX_SPAWN_DUP2, out, 1),
               (os.POSIX_SPAWN_OPEN, 2, os.devnull, os.O_WRONLY, 0)]
    start = time.perf_counter()
    pid = os.posix_spawn(command[0], command, os.environ, file_actions=actions, setsid=True)
    _, status, usage = os.wait4(pid, 0)
    seconds = time.perf_counter() - start
    if cpu:
        seconds = usage.ru_utime + usage.ru_stime
    os.close(read_end)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{command[0]} failed: status {status}")
    return seconds


def output_of(command, stdin):
    with tempfile.TemporaryFile() as out:
        run(command, stdin, out.fileno())
        out.seek(0)
        return out.read().decode()


def best_times(commands, text, runs):
    """The least processor time of `runs` interleaved runs of each command."""
    best = [float("inf")] * len(commands)
    null = os.open(os.devnull, os.O_WRONLY)
    for _ in range(runs):
        for k, command in enumerate(commands):
            best[k] = min(best[k], run(command, text, null, cpu=True))
    os.close(null)
    return best


def against(args):
    ours = [args.kavrel, "--exact"]
    other = [args.against, "--exact"]
    print(f"least processor time of {args.runs} runs each; ratio: the second over the first")
    print(f"{'order':>5} {'first (ms)':>12} {'second (ms)':>12} {'ratio':>6}")
    for order in (int(o) for o in args.orders.split(",")):
        text = matrix_text(order, seed=order)
        if output_of(ours, text) != output_of(other, text):
            sys.exit(f"the two programs print different bytes at order {order}")
        a, b = best_times([ours, other], text, args.runs)
        print(f"{order:>5} {a * 1e3:>12.3f} {b * 1e3:>12.3f} {b / a:>6.3f}", flush=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("kavrel", nargs="?", default="build/apps/kavrel/kavrel")
    parser.add_argument("--order", type=int, default=40)
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--against", help="another kavrel to compare with, instead of sympy")
    parser.add_argument("--orders", default="2,10,20,40,60,100",
                        help="the orders of the comparison with --against")
    args = parser.parse_args()
    if args.against:
        against(args)
        return
    if importlib.util.find_spec("sympy") is None:
        sys.exit(f"sympy is not installed for {sys.executable} (pip install sympy)")
    text = matrix_text(args.order, seed=args.order)

    kavrel_command = [args.kavrel, "--exact"]
    sympy_command = [sys.executable, "-c", SYMPY]
    ours = re.search(r"^determ=(\S+)$", output_of(kavrel_command, text), re.M).group(1)
    theirs = output_of(sympy_command, text).strip()
    if ours != theirs:
        sys.exit(f"the determinants differ: kavrel {ours}, sympy {theirs}")

    kavrel, sympy = [], []
    null = os.open(os.devnull, os.O_WRONLY)
    for _ in range(args.runs):
        for _ in range(10):  # ten of the short runs to one of the long
            kavrel.append(run(kavrel_command, text, null))
        sympy.append(run(sympy_command, text, null))
    os.close(null)

    kavrel.sort()
    sympy.sort()
    print(f"order {args.order}, determinant {ours}")
    print(f"kavrel --exact: best {kavrel[0] * 1e3:.2f} ms, median {kavrel[len(kavrel) // 2] * 1e3:.2f} ms"
          f" ({len(kavrel)} runs)")
    print(f"sympy:          best {sympy[0] * 1e3:.0f} ms, median {sympy[len(sympy) // 2] * 1e3:.0f} ms"
          f" ({len(sympy)} runs)")
    print(f"ratio of the best: {sympy[0] / kavrel[0]:.0f}, of the medians: "
          f"{sympy[len(sympy) // 2] / kavrel[len(kavrel) // 2]:.0f}")


if __name__ == "__main__":
    main()

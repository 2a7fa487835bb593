#!/usr/bin/env python3
"""The whole `kavrel --exact` process against sympy, on the same random matrix.

Times `kavrel --exact` with an integer matrix piped in, and a fresh Python
process that makes sympy compute the determinant and the inverse of the same
matrix. The runs are interleaved, so that a change in the machine's speed
touches both; the best of each is compared, and the medians. The timed runs
write their output to /dev/null (sympy prints only the determinant, kavrel
the whole inverse); one run of each beforehand keeps its output, and both
must give the same determinant.

Usage: bench/exact_process.py [KAVREL] [--order N] [--runs R]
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


def run(command, stdin, out):
    """Seconds from starting the command to its end, output going to `out`.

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
    _, status = os.waitpid(pid, 0)
    seconds = time.perf_counter() - start
    os.close(read_end)
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit(f"{command[0]} failed: status {status}")
    return seconds


def output_of(command, stdin):
    with tempfile.TemporaryFile() as out:
        run(command, stdin, out.fileno())
        out.seek(0)
        return out.read().decode()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("kavrel", nargs="?", default="build/apps/kavrel/kavrel")
    parser.add_argument("--order", type=int, default=40)
    parser.add_argument("--runs", type=int, default=10)
    args = parser.parse_args()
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

#!/usr/bin/env python3
"""A random square matrix as the programs read it, from a fixed seed: the inputs of the memory sweep.

usage: random_matrix.py ORDER [integer|digits50|rational] [SEED]
  integer   entries -9..9
  digits50  entries of 50 digits with a random sign
  rational  entries p/q, p in -9..9 and q in 1..9
"""
import random
import sys


def entry(rng, kind):
    if kind == "integer":
        return str(rng.randint(-9, 9))
    if kind == "digits50":
        sign = "-" if rng.random() < 0.5 else ""
        return sign + str(rng.randint(1, 9)) + "".join(str(rng.randint(0, 9)) for _ in range(49))
    if kind == "rational":
        return "%d/%d" % (rng.randint(-9, 9), rng.randint(1, 9))
    raise SystemExit("unknown kind: " + kind)


def main():
    order = int(sys.argv[1])
    kind = sys.argv[2] if len(sys.argv) > 2 else "integer"
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 36)
    lines = [str(order)]
    for _ in range(order):
        lines.append(" ".join(entry(rng, kind) for _ in range(order)))
    sys.stdout.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()

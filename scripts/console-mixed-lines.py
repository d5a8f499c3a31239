#!/usr/bin/env python3
"""Mixed coefficient lines for comparing two builds of quartic-cli.

Prints LINES tab-separated lines (default 200000) from a fixed seed: random
quartics and lower degrees, all-zero and constant lines, missing fields, texts
that are no number (with NUL, quotes, bad UTF-8), values that overflow, long
texts, wrong field counts, CR line ends, and both separators.
With --no-nul, no text holds a NUL byte (older builds cut the error text
there).
Usage: console-mixed-lines.py [--no-nul] [LINES] [SEED]
"""
import random
import sys

no_nul = "--no-nul" in sys.argv
if no_nul:
    sys.argv.remove("--no-nul")

count = int(sys.argv[1]) if len(sys.argv) > 1 else 200000
rng = random.Random(int(sys.argv[2]) if len(sys.argv) > 2 else 20261225)


def number():
    kind = rng.random()
    if kind < 0.45:
        return repr(rng.uniform(-10, 10))
    if kind < 0.6:
        return str(rng.randint(-20, 20))
    if kind < 0.7:
        return "%.3g" % (rng.uniform(-1, 1) * 10 ** rng.randint(-300, 300))
    if kind < 0.75:
        return "0"
    if kind < 0.8:
        return rng.choice(["-0", ",", ".", "-,", "-.", "0,0", "1e400", "-1e-400",
                           "1,5", "2.5", "1e27", "-6.1e79", "3e105"])
    return "%.17g" % rng.uniform(-1e6, 1e6)


def bad():
    return rng.choice(["abc", "1 000", "2\x01" if no_nul else "2\0", "\"q\"", "\\", "\xff\xfe", "1e",
                       "--1", "+", "1,2,3", "x" * rng.randint(250, 400),
                       "9" * rng.randint(200, 600), "\u0416", "1\x7f", ""])


out = sys.stdout.buffer
for i in range(count):
    r = rng.random()
    if r < 0.55:
        fields = [number() for _ in range(5)]
    elif r < 0.75:
        lead = rng.randint(1, 4)
        fields = ["0"] * lead + [number() for _ in range(5 - lead)]
    elif r < 0.78:
        fields = ["0"] * 5 if rng.random() < 0.5 else ["0"] * 4 + [number()]
    elif r < 0.86:
        fields = [number() for _ in range(5)]
        fields[rng.randrange(5)] = rng.choice(["", "-"])
    elif r < 0.95:
        fields = [number() for _ in range(5)]
        fields[rng.randrange(5)] = bad()
    elif r < 0.97:
        # Known special quartics: biquadratic, factoring fallbacks, repeated roots.
        fields = rng.choice([["1", "0", "-5", "0", "4"], ["1", "-8.006", "24.036", "-32.072",
                             "16.048"], ["1", "-4", "6", "-4", "1"], ["1", "0", "0", "0", "0"],
                             ["1", "-1.1e27", "4.1e53", "-6.1e79", "3e105"]])
    else:
        fields = [number() for _ in range(rng.choice([0, 1, 4, 6]))]
    # "\xff\xfe" stands for two bytes that are no UTF-8.
    line = b"\t".join(b"\xff\xfe" if f == "\xff\xfe" else f.encode("utf-8") for f in fields)
    if rng.random() < 0.02:
        line += b"\r"
    out.write(line + b"\n")

#!/usr/bin/env python3
"""The numpy reference of the console's batch throughput: the lines of five
tab-separated coefficients read at once, every quartic solved as the
eigenvalues of its companion matrix in one vectorised call, the roots
printed as "%.17g" pairs, one line per equation. Run by
scripts/batch-throughput.sh; quartics only (its input has no zero leading
coefficient)."""
import sys

import numpy as np

data = np.fromstring(sys.stdin.buffer.read().decode(), sep=" ").reshape(-1, 5)
monic = data[:, 1:] / data[:, :1]
companion = np.zeros((len(data), 4, 4))
companion[:, 0, :] = -monic
companion[:, 1, 0] = companion[:, 2, 1] = companion[:, 3, 2] = 1
roots = np.linalg.eigvals(companion)
pairs = np.stack([roots.real, roots.imag], axis=2).reshape(len(data), 8)
np.savetxt(sys.stdout.buffer, pairs, fmt="%.17g")

#!/usr/bin/env bash
# Builds quartic_bench and runs it with repetitions, so that the table shows
# medians and the ratio lines at the end compare medians. The run is pinned
# to one core where taskset exists. BENCH_REPETITIONS (default 10) and any
# Google Benchmark flags given as arguments change the run, e.g.
# --benchmark_filter=quartic, or --benchmark_enable_random_interleaving=true
# on a busy machine (a slow stretch then spreads over all benchmarks, at the
# price of a table out of order).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh

build=${BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARTIC_BENCH=ON >/dev/null
cmake --build "$build" --target quartic_bench -j "$(nproc)"

pin=()
if command -v taskset >/dev/null 2>&1 && [ "$(nproc)" -gt 1 ]; then
  pin=(taskset -c "$(($(nproc) - 1))")
fi
echo "machine: $(nproc) cores,$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2)"
"${pin[@]}" "$build/bench/quartic_bench" \
  --benchmark_repetitions="${BENCH_REPETITIONS:-10}" \
  --benchmark_report_aggregates_only=true \
  --benchmark_min_time=0.1 \
  "$@"

#!/bin/sh
# Equations a second of `quartic-cli --batch --no-exact`, as JSON and as
# --format tsv rows, on 1,000,000 random quartics, pinned to one core,
# median of 3 runs, beside a C loop over GSL's
# companion-matrix solver printing "%.17g" and vectorised numpy (when
# python3-numpy is installed); then with the exact roots on one core (and
# BASELINE=path/to/quartic-cli beside it, for a before/after); then the
# console on every core (--jobs 0, not pinned; ALL_CORES=0 leaves it out),
# without and with the exact roots.
# With BEFORE=path/to/another/quartic-cli, that build is measured on the same
# input beside this one, pinned alike, before the peers.
# Usage: [BEFORE=...] [BASELINE=...] scripts/batch-throughput.sh [BUILD_DIR]
set -eu
cd "$(dirname "$0")/.."
build=${1:-build-throughput}
count=${COUNT:-1000000}
core=${CORE:-2}
cmake -S . -B "$build" -DQUARTIC_BENCH=ON -DQUARTIC_WINDOW=OFF \
  -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j"${JOBS:-6}" --target quartic-cli gsl_batch_peer >/dev/null

input="$build/throughput-input.tsv"
# Coefficients uniform in [-10, 10), written with 17 digits; A is never 0.
awk -v n="$count" 'BEGIN { srand(20261222);
  for (i = 0; i < n; ++i) {
    a = 0; while (a == 0) a = rand() * 20 - 10
    printf "%.17g\t%.17g\t%.17g\t%.17g\t%.17g\n", a, rand() * 20 - 10,
      rand() * 20 - 10, rand() * 20 - 10, rand() * 20 - 10 } }' > "$input"

# Median of three wall-clock times of one command, in seconds; pinned to
# one core unless PIN is empty.
median() {
  for run in 1 2 3; do
    # The last run's output removed before the clock starts: truncating a
    # file of 2 GB is the kernel's work, not the program's.
    rm -f "$build/throughput-output"
    start=$(date +%s.%N)
    ${PIN-taskset -c "$core"} "$@" < "$input" > "$build/throughput-output" 2>/dev/null || true
    end=$(date +%s.%N)
    awk "BEGIN { print $end - $start }"
  done | sort -n | sed -n 2p
}

report() {
  seconds=$(median "$@")
  rate=$(awk "BEGIN { printf \"%d\", $count / $seconds }")
  bytes=$(wc -c < "$build/throughput-output")
  name=$(basename "$1")
  shift
  printf '%-44s %8.3f s %9d equations/s %6d MB out\n' "$name $*" "$seconds" "$rate" \
    $((bytes / 1000000))
}

if [ -n "${BEFORE:-}" ]; then
  report "$BEFORE" --batch --no-exact
fi
report "$build/console/quartic-cli" --batch --no-exact
report "$build/console/quartic-cli" --batch --no-exact --format tsv
report "$build/bench/gsl_batch_peer"
if /usr/bin/python3 -c 'import numpy' 2>/dev/null; then
  report /usr/bin/python3 bench/batch_numpy.py
fi
report "$build/console/quartic-cli" --batch
report "$build/console/quartic-cli" --batch --format tsv
if [ -n "${BASELINE:-}" ]; then
  printf 'baseline: '
  report "$BASELINE" --batch
fi
[ "${ALL_CORES:-1}" = 0 ] && exit 0
echo "on $(nproc) cores:"
PIN= report "$build/console/quartic-cli" --batch --no-exact --jobs 0
PIN= report "$build/console/quartic-cli" --batch --jobs 0

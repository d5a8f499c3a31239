#!/bin/sh
# Equations a second of `quartic-cli --batch --no-exact`, as JSON and as
# --format tsv rows, on 1,000,000 random quartics, pinned to one core, beside
# a C loop over GSL's companion-matrix solver printing "%.17g" and
# vectorised numpy (when python3-numpy is installed); then with the exact
# roots on one core (and BASELINE=path/to/quartic-cli beside it, for a
# before/after); then the console on every core (--jobs 0, not pinned;
# ALL_CORES=0 leaves it out), without and with the exact roots.
# With BEFORE=path/to/another/quartic-cli, that build is measured on the same
# input beside this one, pinned alike, before the peers.
#
# The one-core figures are medians of ROUNDS (3) rounds in which every
# command runs once in turn, so that a slow stretch of a shared machine
# falls on all of them alike. The output goes to OUT_DIR (/dev/shm when it
# is there): writing gigabytes to a disk file times the disk, not the
# program. IR=1 adds instructions an equation of each one-core command, by
# cachegrind on the first 20,000 lines (the same on any load).
# EXACT=0 leaves out the runs with the exact roots; COUNT=N takes N lines.
# Usage: [BEFORE=...] [BASELINE=...] [CORE=K] [ROUNDS=N] [IR=1] [EXACT=0]
#        scripts/batch-throughput.sh [BUILD_DIR]
set -eu
cd "$(dirname "$0")/.."
build=${1:-build-throughput}
count=${COUNT:-1000000}
core=${CORE:-2}
cmake -S . -B "$build" -DQUARTIC_BENCH=ON -DQUARTIC_WINDOW=OFF \
  -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j"${JOBS:-3}" --target quartic-cli gsl_batch_peer >/dev/null

input="$build/throughput-input.tsv"
# Coefficients uniform in [-10, 10), written with 17 digits; A is never 0.
awk -v n="$count" 'BEGIN { srand(20261222);
  for (i = 0; i < n; ++i) {
    a = 0; while (a == 0) a = rand() * 20 - 10
    printf "%.17g\t%.17g\t%.17g\t%.17g\t%.17g\n", a, rand() * 20 - 10,
      rand() * 20 - 10, rand() * 20 - 10, rand() * 20 - 10 } }' > "$input"

out_dir=${OUT_DIR:-}
if [ -z "$out_dir" ]; then
  if [ -d /dev/shm ] && [ -w /dev/shm ]; then out_dir=/dev/shm; else out_dir=$build; fi
fi
output="$out_dir/quartic-throughput-output.$$"
times="$build/throughput-times"
trap 'rm -f "$output"' EXIT
rounds=${ROUNDS:-3}

# One wall-clock time of one command, in seconds, appended to the file of
# command number $1; pinned to one core unless PIN is empty.
run_once() {
  index=$1
  shift
  # The last run's output removed before the clock starts: truncating a
  # large file is the kernel's work, not the program's.
  rm -f "$output"
  start=$(date +%s.%N)
  ${PIN-taskset -c "$core"} "$@" < "$input" > "$output" 2>/dev/null || true
  end=$(date +%s.%N)
  awk "BEGIN { print $end - $start }" >> "$times.$index"
  wc -c < "$output" > "$times.$index.bytes"
}

# Instructions an equation by cachegrind, on the first 20,000 lines.
instructions() {
  head -n 20000 "$input" > "$build/throughput-ir-input"
  valgrind --tool=cachegrind --cache-sim=no --cachegrind-out-file=/dev/null "$@" \
      < "$build/throughput-ir-input" 2>&1 >/dev/null |
    awk '/I +refs/ { gsub(",", "", $NF); printf "%d", $NF / 20000 }'
}

# The commands measured on one core, one a line; their times alternate.
commands="$build/throughput-commands"
: > "$commands"
add() { echo "$*" >> "$commands"; }
if [ -n "${BEFORE:-}" ]; then add "$BEFORE" --batch --no-exact; fi
add "$build/console/quartic-cli" --batch --no-exact
add "$build/console/quartic-cli" --batch --no-exact --format tsv
add "$build/bench/gsl_batch_peer"
if /usr/bin/python3 -c 'import numpy' 2>/dev/null; then add /usr/bin/python3 bench/batch_numpy.py; fi
if [ "${EXACT:-1}" != 0 ]; then
  add "$build/console/quartic-cli" --batch
  add "$build/console/quartic-cli" --batch --format tsv
  if [ -n "${BASELINE:-}" ]; then add "$BASELINE" --batch; fi
fi

rm -f "$times".*
round=0
while [ "$round" -lt "$rounds" ]; do
  index=0
  while IFS= read -r command; do
    index=$((index + 1))
    # shellcheck disable=SC2086
    run_once "$index" $command
  done < "$commands"
  round=$((round + 1))
done

# The median of a command's times, its rate, its output, and the ratio to
# the GSL loop.
gsl_rate=0
index=0
while IFS= read -r command; do
  index=$((index + 1))
  seconds=$(sort -n "$times.$index" | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }')
  rate=$(awk "BEGIN { printf \"%d\", $count / $seconds }")
  case $command in *gsl_batch_peer*) gsl_rate=$rate ;; esac
  echo "$index $rate $seconds $(cat "$times.$index.bytes") $command" >> "$times.rates"
done < "$commands"
while read -r index rate seconds bytes command; do
  # shellcheck disable=SC2086
  set -- $command
  name="$(basename "$1")"
  shift
  ratio=$(awk "BEGIN { if ($gsl_rate > 0) printf \"%.2fx\", $rate / $gsl_rate }")
  extra=""
  # (Not of numpy's interpreter, whose start-up would swamp 20,000 lines.)
  if [ "${IR:-0}" = 1 ] && [ "$name" != python3 ]; then
    # shellcheck disable=SC2086
    extra=" $(instructions $command) instr/eq"
  fi
  printf '%-44s %7.3f s %8d equations/s %6s of GSL %5d MB out%s\n' "$name $*" "$seconds" \
    "$rate" "$ratio" $((bytes / 1000000)) "$extra"
done < "$times.rates"
rm -f "$times".*

[ "${ALL_CORES:-1}" = 0 ] && exit 0
echo "on $(nproc) cores (median of $rounds):"
for command in "$build/console/quartic-cli --batch --no-exact --jobs 0" \
    "$build/console/quartic-cli --batch --jobs 0"; do
  round=0
  while [ "$round" -lt "$rounds" ]; do
    # shellcheck disable=SC2086
    PIN='' run_once all $command
    round=$((round + 1))
  done
  seconds=$(sort -n "$times.all" | awk '{ t[NR] = $1 } END { print t[int((NR + 1) / 2)] }')
  rm -f "$times.all"
  rate=$(awk "BEGIN { printf \"%d\", $count / $seconds }")
  printf '%-44s %8.3f s %9d equations/s\n' "${command#"$build"/console/}" "$seconds" "$rate"
done

#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: first the
# normal build, then the unit and window tests again under AddressSanitizer
# and UndefinedBehaviorSanitizer (QUARTIC_SANITIZE=0 skips that second run).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen

build=${BUILD_DIR:-build}
# The benchmarks are built (not run) so that a change that breaks them shows.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARTIC_BENCH=ON >/dev/null
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$jobs"

if [ "${QUARTIC_SANITIZE:-1}" != 0 ]; then
  asan=${build}-sanitize
  cmake -S . -B "$asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARTIC_SANITIZE=ON \
    -DQUARTIC_BENCH=OFF >/dev/null
  cmake --build "$asan" -j "$jobs"
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
  ctest --test-dir "$asan" --output-on-failure -j "$jobs"
fi

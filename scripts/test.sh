#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: first the
# normal build, then the fuzz targets over their seeds, then the unit and
# window tests again under AddressSanitizer and UndefinedBehaviorSanitizer
# (QUARTIC_SANITIZE=0 skips that last run).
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

# The libFuzzer targets (a project of their own, built with clang under ASan
# and UBSan) are built too and run once over their seed inputs, so that a
# change that breaks them, or an input that once crashed one, shows here.
fuzz=${build}-fuzz
cmake -S fuzz -B "$fuzz" -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$fuzz" -j "$jobs"
# The exact roots and forms keep the limits of a fuzzing run (scripts/fuzz.sh):
# a seed that takes a second, checks included, fails here too.
for target in fuzz_parse_real fuzz_format_real fuzz_solve_equation fuzz_exact_roots \
    fuzz_exact_forms; do
  limits=()
  case $target in
    fuzz_exact_*) limits=(-timeout=1 -rss_limit_mb=1024) ;;
  esac
  "$fuzz/$target" "${limits[@]}" -runs=0 "fuzz/corpus/$target" 2>&1 | tail -n 1
done

if [ "${QUARTIC_SANITIZE:-1}" != 0 ]; then
  asan=${build}-sanitize
  cmake -S . -B "$asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARTIC_SANITIZE=ON \
    -DQUARTIC_BENCH=OFF >/dev/null
  cmake --build "$asan" -j "$jobs"
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
  ctest --test-dir "$asan" --output-on-failure -j "$jobs"
fi

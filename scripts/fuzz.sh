#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (fuzz/, a project of its own) and
# runs each for a bounded time from its seed corpus in fuzz/corpus/<target>/.
# Usage: scripts/fuzz.sh [seconds per target, default 60] [target ...]
# New inputs go to $FUZZ_BUILD_DIR/corpus/<target>/ (the committed seeds are
# only read); a crashing input lands in $FUZZ_BUILD_DIR/artifacts/<target>/.
# Exits non-zero when any target found something.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh

seconds=${1:-60}
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(fuzz_parse_real fuzz_format_real fuzz_solve_equation fuzz_exact_roots fuzz_exact_forms)
fi

build=${FUZZ_BUILD_DIR:-build-fuzz}
cmake -S fuzz -B "$build" -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" -j "$(nproc)"

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

failed=()
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  artifacts="$build/artifacts/$target/"
  mkdir -p "$corpus" "$artifacts"
  echo "== $target: ${seconds} s"
  # The exact roots stop at their budget (50 ms an input in the target):
  # an input that runs a second, even instrumented, is a hang and fails
  # the run.
  limits=()
  if [ "$target" = fuzz_exact_roots ] || [ "$target" = fuzz_exact_forms ]; then
    limits=(-timeout=1 -rss_limit_mb=1024 -max_len=4096)
  fi
  if ! "$build/$target" "${limits[@]}" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="$artifacts" "$corpus" "fuzz/corpus/$target"; then
    failed+=("$target")
  fi
done

if [ ${#failed[@]} -ne 0 ]; then
  echo "fuzz: findings in ${failed[*]} (inputs under $build/artifacts/)" >&2
  exit 1
fi
echo "fuzz: no findings"

#!/usr/bin/env bash
# Start-up time and memory of the window program.
#  - Time from process start until the main window is shown and painted:
#    bench/quartic_startup starts exactly as the program does and reports
#    when its first paint is done; run RUNS times (default 5) under the
#    offscreen platform and, where xvfb-run exists, on a real X server.
#  - Peak resident memory of the program itself (ui/quartic), measured from
#    outside with /usr/bin/time -v while it runs for 3 s and is then ended.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/install-deps.sh

build=${BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUARTIC_BENCH=ON >/dev/null
cmake --build "$build" --target quartic_startup Quartic -j "$(nproc)"
probe=$build/bench/quartic_startup
program=$build/ui/quartic
runs=${RUNS:-5}
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}

# The median of the "painted" times of the lines on standard input.
median_painted() {
  sed -n 's/.*painted \([0-9.]*\) ms.*/\1/p' | sort -n |
    awk '{v[NR] = $1} END {print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2)}'
}

echo "machine: $(nproc) cores,$(grep -m1 'model name' /proc/cpuinfo | cut -d: -f2)"
lines=$(for _ in $(seq "$runs"); do
  STARTUP_T0_NS=$(date +%s%N) QT_QPA_PLATFORM=offscreen "$probe"
done)
echo "$lines"
echo "offscreen: shown and painted after $(echo "$lines" | median_painted) ms (median of $runs)"

if command -v xvfb-run >/dev/null 2>&1; then
  lines=$(for _ in $(seq "$runs"); do
    xvfb-run -a sh -c 'STARTUP_T0_NS=$(date +%s%N) exec "$0"' "$probe"
  done)
  echo "$lines"
  echo "Xvfb: shown and painted after $(echo "$lines" | median_painted) ms (median of $runs)"
fi

peak() {
  "$@" 2>&1 | sed -n 's/.*Maximum resident set size (kbytes): //p'
}
echo "peak RSS of $program, offscreen: $(peak env QT_QPA_PLATFORM=offscreen /usr/bin/time -v timeout 3 "$program") kB"
if command -v xvfb-run >/dev/null 2>&1; then
  echo "peak RSS of $program, Xvfb: $(peak xvfb-run -a /usr/bin/time -v timeout 3 "$program") kB"
fi

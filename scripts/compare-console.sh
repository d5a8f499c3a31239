#!/bin/sh
# Compares the output of two builds of quartic-cli byte for byte on the same
# mixed lines: --batch with and without --no-exact, with both separators and
# on several threads, as JSON and as rows (tsv, csv); then one equation a run, as text (stdout, stderr and
# exit status) and as --json, on the first lines of the same input.
# NUL=1 puts NUL bytes into some texts; without it they are left out, for a
# BEFORE that cut an error text at a NUL.
# Usage: [NUL=1] scripts/compare-console.sh BEFORE AFTER [LINES] [SINGLE_RUNS]
set -eu
before=$1
after=$2
lines=${3:-200000}
single=${4:-2000}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

nul=--no-nul
[ "${NUL:-}" = 1 ] && nul=
python3 "$here/console-mixed-lines.py" $nul "$lines" > "$work/input.tsv"
fail=0
same() {
  if cmp -s "$work/a" "$work/b"; then
    echo "same: $*"
  else
    echo "DIFFERENT: $*"
    cmp "$work/a" "$work/b" | head -1
    fail=1
  fi
}

# One batch run of each build on the input, with its exit status.
compare_batch() {
  "$before" "$@" < "$work/input.tsv" > "$work/a" 2>&1 && echo "status 0" >> "$work/a" \
    || echo "status $?" >> "$work/a"
  "$after" "$@" < "$work/input.tsv" > "$work/b" 2>&1 && echo "status 0" >> "$work/b" \
    || echo "status $?" >> "$work/b"
  same "$lines lines, $*"
}

for sep in . ,; do
  for exact in "" --no-exact; do
    for jobs in 1 3; do
      set -- --sep "$sep" --batch $exact --jobs "$jobs"
      compare_batch "$@"
    done
  done
done
# The rows, in each layout, on one thread and on three.
for format in "--format tsv" "--format csv --header --sep ," "--format tsv --roots methods"; do
  for exact in "" --no-exact; do
    for jobs in 1 3; do
      # shellcheck disable=SC2086
      set -- --batch $format $exact --jobs "$jobs"
      compare_batch "$@"
    done
  done
done

# One equation a run: the fields of a line as the five arguments (a line
# without five fields is skipped), text and JSON, both separators.
python3 - "$work/input.tsv" "$single" "$work/args" <<'PY'
import sys
src, count, dst = sys.argv[1], int(sys.argv[2]), sys.argv[3]
kept = 0
with open(src, "rb") as f, open(dst, "wb") as out:
    for raw in f:
        fields = raw.rstrip(b"\n").rstrip(b"\r").split(b"\t")
        # Arguments cannot hold a NUL byte.
        if len(fields) != 5 or any(b"\0" in x for x in fields):
            continue
        out.write(b"\0".join(fields) + b"\0")
        kept += 1
        if kept == count:
            break
PY
for binary in "$before" "$after"; do
  out=$work/a
  [ "$binary" = "$before" ] || out=$work/b
  : > "$out"
  python3 - "$binary" "$work/args" >> "$out" <<'PY'
import subprocess, sys
binary, args = sys.argv[1], open(sys.argv[2], "rb").read().split(b"\0")[:-1]
out = sys.stdout.buffer
for i in range(0, len(args), 5):
    five = args[i:i + 5]
    for mode in ([], ["--json"], ["--json", "--no-exact"]):
        for sep in (".", ","):
            r = subprocess.run([binary, "--sep", sep] + mode + ["--"] + five,
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE)
            out.write(b"%d\n" % r.returncode + r.stdout + b"--\n" + r.stderr + b"==\n")
PY
done
same "$single single runs, text and --json, both separators"
exit $fail

#!/usr/bin/env bash
# Builds Korvana in Release and runs the whole benchmark suite in one go, then prints one table:
# each figure, the floor (or the 50 ms budget of a click) it is compared with, and the ratio.
#   bench/run.sh             results and the table in build-release/bench-results/
# Extra arguments go to every Google Benchmark program (for example --benchmark_repetitions=3).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
build=build-release
out="$build/bench-results"
scripts/build.sh "$build" -DCMAKE_BUILD_TYPE=Release -DKORVANA_TESTS=OFF -DKORVANA_BENCH=ON >/dev/null
rm -rf "$out"
mkdir -p "$out"
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"

for program in "$build"/bench/bench_*; do
    name=$(basename "$program")
    [ -f "$program" ] && [ -x "$program" ] || continue
    case "$name" in bench_startup_process | bench_startup_floor) continue ;; esac
    echo "== $name"
    "$program" --benchmark_out="$out/$name.json" --benchmark_out_format=json "$@" | grep -E '^(BM_|Startup)' || true
done
echo "== start-up and memory (whole process)"
bench/startup.sh "$build" "$out" | grep -E 'Benchmark|Time|Peak' || true

echo
python3 bench/table.py "$out" | tee "$out/table.md"

#!/usr/bin/env bash
# Builds Korvana in Release and runs the whole benchmark suite at both sizes, ten years of data and
# ten times that, then prints one table: each figure at both sizes, the growth from one to the
# other, the floor (or the 50 ms budget of a click) it is compared with, and the ratio.
#   bench/run.sh             results and the table in build-release/bench-results/
# Extra arguments go to every Google Benchmark program (for example --benchmark_repetitions=3).
# KORVANA_BENCH_SCALES="1" runs the decade alone.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
build=build-release
out="$build/bench-results"
scripts/build.sh "$build" -DCMAKE_BUILD_TYPE=Release -DKORVANA_TESTS=OFF -DKORVANA_BENCH=ON >/dev/null
rm -rf "$out"
# Generated once per size in each run and copied by every program; kept in the build tree, never
# in git. Emptied first: the file names hold only the size, so a changed generator would go unseen.
export KORVANA_BENCH_DATA="$build/bench-data"
rm -rf "$KORVANA_BENCH_DATA"
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}"

for scale in ${KORVANA_BENCH_SCALES:-1 10}; do
    export KORVANA_BENCH_SCALE="$scale"
    mkdir -p "$out/$scale"
    for program in "$build"/bench/bench_*; do
        name=$(basename "$program")
        [ -f "$program" ] && [ -x "$program" ] || continue
        case "$name" in bench_startup_process | bench_startup_floor) continue ;; esac
        echo "== $name (×$scale)"
        "$program" --benchmark_out="$out/$scale/$name.json" --benchmark_out_format=json "$@" |
            grep -E '^(BM_|Startup)' || true
    done
    echo "== start-up and memory (whole process, ×$scale)"
    bench/startup.sh "$build" "$out/$scale" | grep -E 'Benchmark|Time|Peak' || true
done

echo
python3 bench/table.py "$out" | tee "$out/table.md"

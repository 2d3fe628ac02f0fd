#!/usr/bin/env bash
# Whole-process figures: start-up to the main window shown and idle, with hyperfine, on an empty
# data root, on ten years of data (ten times that with KORVANA_BENCH_SCALE=10), and the floor (a
# Qt Widgets program showing an empty window of the same size); then the peak memory (maximum
# resident set) of the start-up on either root. Each program runs offscreen and ends once its
# event loop is idle.
#   bench/startup.sh [build-dir [output-dir]]
# With an output dir, writes startup.json (hyperfine) and memory.json there.
set -euo pipefail
build="${1:-build-release}"
out="${2:-}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/config"
mkdir -p "$work/empty" "$work/full"
if [ "${KORVANA_BENCH_SCALE:-1}" = 10 ]; then
    "$build/bench/sample_root" "$work/full" 100000 200000 10 0 >/dev/null
else
    "$build/bench/sample_root" "$work/full" >/dev/null
fi
# The empty root gets its database file and settings from a first start, as a user's does.
KORVANA_HOME="$work/empty" "$build/bench/bench_startup_process"

hyperfine --warmup 3 --runs 40 -N ${out:+--export-json "$out/startup.json"} \
    -n floor "$build/bench/bench_startup_floor" \
    -n empty "env KORVANA_HOME=$work/empty $build/bench/bench_startup_process" \
    -n full "env KORVANA_HOME=$work/full $build/bench/bench_startup_process"

# Peak memory in KiB, the median of five starts.
peak() {
    for _ in 1 2 3 4 5; do
        KORVANA_HOME="$1" /usr/bin/time -f %M "$build/bench/bench_startup_process" 2>&1 >/dev/null | tail -1
    done | sort -n | sed -n 3p
}
empty_kib=$(peak "$work/empty")
full_kib=$(peak "$work/full")
echo "Peak memory: empty database ${empty_kib} KiB, full database ${full_kib} KiB"
[ -n "$out" ] && echo "{\"empty_kib\": $empty_kib, \"full_kib\": $full_kib}" >"$out/memory.json"
exit 0

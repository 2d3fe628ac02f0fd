#!/usr/bin/env bash
# Builds the libFuzzer harnesses (fuzz/) with clang in build-fuzz/ and runs each one for a bounded
# time on a copy of its corpus, so the committed corpus stays as it is. Any crash, leak, hang or
# sanitizer report fails; the input that did it is kept in build-fuzz/artifacts/.
#   scripts/fuzz.sh [seconds per harness, 12 unless given]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
seconds="${1:-12}"

options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DKORVANA_FUZZ=ON
         -DKORVANA_TESTS=OFF -DKORVANA_BENCH=OFF)
[ "${KORVANA_WERROR:-OFF}" = "ON" ] && options+=(-DKORVANA_WERROR=ON)
scripts/build.sh build-fuzz "${options[@]}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
artifacts="$PWD/build-fuzz/artifacts"
mkdir -p "$artifacts"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen

status=0
for harness in build-fuzz/fuzz/fuzz_*; do
    [ -f "$harness" ] && [ -x "$harness" ] || continue
    name="${harness##*/fuzz_}"
    mkdir -p "$work/$name"
    cp fuzz/corpus/"$name"/* "$work/$name"/
    echo "== $name (${seconds}s)"
    if ! "$harness" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$artifacts/$name-" "$work/$name" >"$work/$name.log" 2>&1; then
        tail -n 60 "$work/$name.log"
        echo "fuzz_$name failed; its input is in $artifacts"
        status=1
    else
        grep -E "^stat::(number_of_executed_units|new_units_added)" "$work/$name.log" || true
    fi
done
exit $status

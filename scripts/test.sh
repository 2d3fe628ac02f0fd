#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds Korvana and runs the whole test suite offscreen.
#   scripts/test.sh            the normal build, in build-tests/
#   scripts/test.sh --asan     with AddressSanitizer and UndefinedBehaviorSanitizer, in build-asan/
# Extra arguments go to ctest (for example -R store.).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

dir=build-tests
options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
if [ "${1:-}" = "--asan" ]; then
    shift
    dir=build-asan
    options=(-DCMAKE_BUILD_TYPE=Debug -DKORVANA_SANITIZE=ON -DKORVANA_BENCH=OFF)
    export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
fi
[ "${KORVANA_WERROR:-OFF}" = "ON" ] && options+=(-DKORVANA_WERROR=ON)

scripts/build.sh "$dir" "${options[@]}"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$dir" --output-on-failure --parallel "$(nproc)" "$@"

#!/usr/bin/env bash
# Static checks, run by CI after scripts/test.sh (which leaves build-tests/compile_commands.json):
# every tracked C++ source is clang-format clean, every .cpp is listed in its CMake list, and
# clang-tidy (.clang-tidy) finds nothing in the library's sources.
#   scripts/check.sh            all three
#   scripts/check.sh --format   the format check alone (no build needed)
set -euo pipefail
cd "$(dirname "$0")/.."

echo "== clang-format"
git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

echo "== sources listed in CMake"
missing=0
while IFS= read -r file; do
    case "$file" in
        tests/*) list=tests/CMakeLists.txt; name=${file#tests/} ;;
        bench/*) list=bench/CMakeLists.txt; name=${file#bench/} ;;
        fuzz/*) list=fuzz/sources.cmake; name=${file#fuzz/} ;;
        *) list=CMakeLists.txt; name=$file ;;
    esac
    if ! grep -qE "^[[:space:]]*(set\([A-Z_a-z]+ +)?${name//./\\.}\)?\$|[[:space:]]${name//./\\.}\)?\$" "$list"; then
        echo "$file is not listed in $list"
        missing=1
    fi
done < <(git ls-files -- '*.cpp')
[ "$missing" = 0 ]

[ "${1:-}" = "--format" ] && exit 0

echo "== clang-tidy"
if [ ! -f build-tests/compile_commands.json ]; then
    echo "build-tests/compile_commands.json is missing: run scripts/test.sh first" >&2
    exit 1
fi
git ls-files -z -- 'core/*.cpp' 'store/*.cpp' 'print/*.cpp' 'backup/*.cpp' 'ui/*.cpp' |
    xargs -0 -n 4 -P "${KORVANA_CHECK_JOBS:-4}" clang-tidy -p build-tests --quiet

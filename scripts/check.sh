#!/usr/bin/env bash
# Static checks, run by CI after scripts/test.sh (which leaves build-tests/compile_commands.json):
# every tracked C++ source is clang-format clean, every .cpp is listed in its CMake list, and
# clang-tidy (.clang-tidy) finds nothing in the library's sources.
#   scripts/check.sh            all three
#   scripts/check.sh --format   the format check alone (no build needed)
set -euo pipefail
cd "$(dirname "$0")/.."

# The tracked C++ sources under the given folders (all when none), NUL-separated; without git
# (an exported tree) every .cpp and .h found there.
sources() {
    if git rev-parse --is-inside-work-tree > /dev/null 2>&1; then
        git ls-files -z -- "${@:-.}" | grep -zE '\.(cpp|h)$' || true
    else
        find "${@:-.}" -path ./build\* -prune -o -type f \( -name '*.cpp' -o -name '*.h' \) -print0 |
            sed -z 's|^\./||'
    fi
}

echo "== clang-format"
sources | xargs -0 clang-format --dry-run --Werror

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
done < <(sources | tr '\0' '\n' | grep '\.cpp$')
[ "$missing" = 0 ]

[ "${1:-}" = "--format" ] && exit 0

echo "== clang-tidy"
if [ ! -f build-tests/compile_commands.json ]; then
    echo "build-tests/compile_commands.json is missing: run scripts/test.sh first" >&2
    exit 1
fi
sources core store print backup ui | grep -z '\.cpp$' |
    xargs -0 -n 4 -P "${KORVANA_CHECK_JOBS:-$(nproc)}" clang-tidy -p build-tests --quiet

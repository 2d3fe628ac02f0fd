#!/usr/bin/env bash
# Sets up a fresh Debian 12 machine, builds Korvana and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVANA_TESTS=OFF -DKORVANA_BENCH=OFF
exec build/korvana "$@"

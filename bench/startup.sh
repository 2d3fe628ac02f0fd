#!/usr/bin/env bash
# Whole-process start-up to the main window shown, on an empty data root, with hyperfine.
# The program is started offscreen and asked to quit once its event loop is idle.
#   bench/startup.sh <build-dir>
set -euo pipefail
build="${1:-build-release}"
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
export QT_QPA_PLATFORM=offscreen KORVANA_HOME="$root/home" XDG_CONFIG_HOME="$root/config"
mkdir -p "$KORVANA_HOME"
hyperfine --warmup 3 --runs 20 -N "$build/bench/bench_startup_process"

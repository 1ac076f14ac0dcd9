#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the optimised build with the GUI tests, the
# ASan+UBSan and TSan builds of the core tests, and a short run of every fuzz target.
# ZAVO_TEST_QUICK=1 runs only the optimised build (for a fast local check).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)

run_preset() {
  local preset=$1
  echo "=== ${preset}: configure, build, test"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
}

run_preset default
if [ "${ZAVO_TEST_QUICK:-0}" != 1 ]; then
  run_preset asan
  run_preset tsan
  echo "=== fuzz: build and smoke run of every target"
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j "$jobs"
  scripts/fuzz-smoke.sh build-fuzz "${ZAVO_FUZZ_SECONDS:-20}"
fi
echo "=== all test stages passed"

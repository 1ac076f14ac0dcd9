#!/usr/bin/env bash
# Installs what is missing, builds and runs every test: the optimised build with the GUI and
# end-to-end tests, the ASan+UBSan build of the core tests, the TSan build of the threaded tests, and
# a short run of every fuzz target.
# ZAVO_TEST_QUICK=1 runs only the optimised build (for a fast local check).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)
# One compiler cache for every clone of the project: paths are taken relative to the source folder.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1 CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-6G}
log=$(mktemp)
trap 'rm -f "$log"' EXIT

echo "=== default: configure, build, test"
cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs"
ctest --preset default -j "$jobs" | tee "$log"
total=$(sed -n 's/.*tests failed out of \([0-9]*\).*/\1/p' "$log" | tail -n 1)

if [ "${ZAVO_TEST_QUICK:-0}" != 1 ]; then
  echo "=== asan: core and end-to-end tests under AddressSanitizer + UndefinedBehaviorSanitizer"
  cmake --preset asan >/dev/null
  cmake --build --preset asan -j "$jobs"
  ctest --preset asan -j "$jobs"

  echo "=== tsan: the threaded parts (port layer, link thread, session, simulated unit) under ThreadSanitizer"
  cmake --preset tsan >/dev/null
  cmake --build --preset tsan -j "$jobs" --target test_link test_app test_sim
  for t in test_link test_app test_sim; do
    TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" "build-tsan/bin/$t" --gtest_brief=1
  done

  echo "=== fuzz: build and a short run of every target"
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j "$jobs"
  scripts/fuzz-smoke.sh build-fuzz "${ZAVO_FUZZ_SECONDS:-20}"
fi
echo "=== all test stages passed"
echo "${total:-0} passed, 0 failed"

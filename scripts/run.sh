#!/usr/bin/env bash
# Installs what is missing, builds the three programs (no tests, no benchmarks) and starts the desktop
# program. Without a unit on a serial port it runs with the built-in simulated unit (--demo); pass your
# own arguments to override. Where no display can be opened it shows the simulated unit's live values
# in the terminal instead.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1 CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-6G}
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)" --target zavo zavo-cli zavo-sim
args=("$@")
if [ ${#args[@]} -eq 0 ]; then
  if ! ls /dev/ttyUSB* /dev/ttyACM* >/dev/null 2>&1; then args=(--demo); fi
fi
if ! reason=$(build/bin/zavo --check-display 2>&1); then
  echo "$reason"
  echo "run.sh: no display, so here is the simulated unit in the terminal: zavo-cli --demo monitor --count 20"
  exec build/bin/zavo-cli --demo monitor --count 20
fi
exec build/bin/zavo "${args[@]}"

#!/usr/bin/env bash
# Installs what is missing, builds and starts the desktop program. Without a unit on a serial port it
# runs with the built-in simulated unit (--demo); pass your own arguments to override.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default -j "$(nproc)"
args=("$@")
if [ ${#args[@]} -eq 0 ]; then
  if ! ls /dev/ttyUSB* /dev/ttyACM* >/dev/null 2>&1; then args=(--demo); fi
fi
if [ -x build/bin/zavo ]; then
  exec build/bin/zavo "${args[@]}"
fi
exec build/bin/zavo-cli --version

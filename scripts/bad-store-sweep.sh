#!/usr/bin/env bash
# The bad-store sweep: for every address 0..191 a simulated unit stores that byte wrongly, and zavo-cli
# programs the default parameter set into it, once plainly and once with --read-first. After each run
# the unit's memory (zavo-sim --memory-out) is compared with what a unit with every cell sound would
# hold after the same run. Prints the count of exit-0 runs that left wrong bytes in the unit; it must
# be 0 (the script then exits 0).
#
# Bytes the tool does not dictate are the unit's own business and are counted apart: UnitWord (4, 5)
# and AirCalib (12, 13) always, and Vdd/Vref (112, 113, 120, 121) when the tool sent 0xFFFF ("keep
# yours") because it had not read them. A bad cell there corrupts a word the tool never knew.
#
#   scripts/bad-store-sweep.sh [BUILD_DIR] [FIRST_ADDRESS] [LAST_ADDRESS]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
first=${2:-0}
last=${3:-191}
cli="$build/bin/zavo-cli"
sim="$build/bin/zavo-sim"
for tool in "$cli" "$sim"; do
  [ -x "$tool" ] || { echo "bad-store-sweep: $tool is missing (build zavo-cli and zavo-sim)" >&2; exit 2; }
done

work=$(mktemp -d)
sim_pid=
cleanup() {
  if [ -n "$sim_pid" ]; then kill "$sim_pid" 2>/dev/null || true; wait "$sim_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
# Copies, so that a build running meanwhile cannot swap the programs under the sweep.
cp "$cli" "$work/zavo-cli"
cp "$sim" "$work/zavo-sim"
cli="$work/zavo-cli"
sim="$work/zavo-sim"

"$cli" --config-dir "$work/cfg" new -o "$work/set.ign" >/dev/null

# Prints the addresses where the flash differs from the sound unit's flash, as "dictated ADDRESS" or
# "own ADDRESS". `keep_calibration` is 1 when the tool sent 0xFFFF in Vdd and Vref. A check word that
# differs but is the right check word over what the unit holds follows from the bytes it covers and is
# not listed itself; one that is wrong over them is.
wrong_bytes() {
  awk -v keep="$2" '
    function xor16(a, b,    r, bit, i) {
      r = 0; bit = 1
      for (i = 0; i < 16; ++i) {
        if ((int(a / bit) % 2) != (int(b / bit) % 2)) r += bit
        bit *= 2
      }
      return r
    }
    # The check word of bytes first..last: start 1, generator 0x1083, bits least significant first.
    function check(first, last,    v, a, byte, i, bit) {
      v = 1
      for (a = first; a <= last; ++a) {
        byte = held[a]
        for (i = 0; i < 8; ++i) {
          bit = int(byte / 2 ^ i) % 2
          if (v >= 32768) v = xor16((v * 2 + bit) % 65536, 4227)
          else v = (v * 2 + bit) % 65536
        }
      }
      return v
    }
    $1 == "flash" { for (i = 2; i <= NF; ++i) held[i - 2] = hex($i) }
    $1 == "sound-flash" { for (i = 2; i <= NF; ++i) sound[i - 2] = hex($i) }
    END {
      consistentA = check(0, 125) == held[126] + 256 * held[127]
      consistentB = check(128, 189) == held[190] + 256 * held[191]
      for (a = 0; a < 192; ++a) {
        if (held[a] == sound[a]) continue
        if ((a == 126 || a == 127) && consistentA) continue
        if ((a == 190 || a == 191) && consistentB) continue
        own = (a == 4 || a == 5 || a == 12 || a == 13)
        if (keep && (a == 112 || a == 113 || a == 120 || a == 121)) own = 1
        print (own ? "own" : "dictated"), a
      }
    }
    # Two hexadecimal digits as a number (mawk has no strtonum).
    function hex(t,    v, i, c) {
      v = 0; t = tolower(t)
      for (i = 1; i <= length(t); ++i) { c = index("0123456789abcdef", substr(t, i, 1)) - 1; v = v * 16 + c }
      return v
    }' "$1"
}

runs=0
exit0=0
exit0_wrong=0
exit0_own=0
declare -A exits
failures=()
own_changes=()
for ((address = first; address <= last; ++address)); do
  for mode in plain read-first; do
    report="$work/memory.txt"
    rm -f "$report"
    "$sim" --fault "bad-store:$address" --memory-out "$report" >"$work/sim.out" 2>"$work/sim.err" &
    sim_pid=$!
    device=
    for _ in $(seq 100); do
      device=$(head -n 1 "$work/sim.out" 2>/dev/null || true)
      [ -n "$device" ] && break
      sleep 0.05
    done
    [ -n "$device" ] || { echo "bad-store-sweep: zavo-sim did not start" >&2; exit 2; }
    args=(program "$work/set.ign")
    [ "$mode" = read-first ] && args+=(--read-first)
    set +e
    "$cli" --config-dir "$work/cfg" --port "COM40=$device" --com 40 "${args[@]}" >/dev/null 2>"$work/cli.err"
    code=$?
    set -e
    kill -TERM "$sim_pid"
    wait "$sim_pid" || { echo "bad-store-sweep: zavo-sim ended badly at $address" >&2; exit 2; }
    sim_pid=
    [ -s "$report" ] || { echo "bad-store-sweep: no memory report at $address" >&2; exit 2; }
    runs=$((runs + 1))
    exits["$mode:$code"]=$((${exits["$mode:$code"]:-0} + 1))
    [ "$code" -eq 0 ] || continue
    exit0=$((exit0 + 1))
    keep=0
    [ "$mode" = plain ] && keep=1
    wrong=$(wrong_bytes "$report" "$keep")
    dictated=$(grep -c '^dictated' <<<"$wrong" || true)
    own=$(grep -c '^own' <<<"$wrong" || true)
    if [ "$dictated" -gt 0 ]; then
      exit0_wrong=$((exit0_wrong + 1))
      failures+=("bad-store:$address $mode: wrong bytes $(grep '^dictated' <<<"$wrong" | cut -d' ' -f2 | tr '\n' ' ')")
    fi
    if [ "$own" -gt 0 ]; then
      exit0_own=$((exit0_own + 1))
      own_changes+=("bad-store:$address $mode: $(grep '^own' <<<"$wrong" | cut -d' ' -f2 | tr '\n' ' ')")
    fi
  done
done

echo "bad-store sweep: addresses $first..$last x (program, program --read-first): $runs runs"
for key in $(printf '%s\n' "${!exits[@]}" | sort); do echo "  ${key%%:*} exit ${key#*:}: ${exits[$key]}"; done
echo "exit-0 runs: $exit0"
echo "exit-0 runs that left wrong bytes in the unit: $exit0_wrong"
for f in "${failures[@]}"; do echo "  $f"; done
echo "exit-0 runs in which the bad cell changed a word the unit keeps as its own: $exit0_own"
for f in "${own_changes[@]}"; do echo "  $f"; done
[ "$exit0_wrong" -eq 0 ]

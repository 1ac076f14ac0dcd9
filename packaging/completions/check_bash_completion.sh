#!/usr/bin/env bash
# Checks the bash completion of zavo-cli: commands, options after a command, --com choices.
# usage: check_bash_completion.sh PATH-TO-COMPLETION-FILE
set -euo pipefail
# shellcheck source=/dev/null
source "$1"
complete_words() {
    COMP_WORDS=("$@")
    COMP_CWORD=$(($# - 1))
    _zavo_cli
    echo "${COMPREPLY[*]}"
}
status=0
expect() {
    local want=$1; shift
    local got
    got=$(complete_words "$@")
    if [ "$got" != "$want" ]; then echo "completion of '$*': '$got', expected '$want'"; status=1; fi
}
expect "monitor" zavo-cli mon
expect "monitor" zavo-cli --com 33 mon
expect "--count --csv --curves --config-dir --com" zavo-cli --demo monitor --c
expect "offline" zavo-cli --com off
expect "release restart" zavo-cli handover re
expect "de" zavo-cli --language d
expect "monitor" zavo-cli --language cs mon
exit $status

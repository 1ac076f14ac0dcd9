# bash completion for zavo-cli. Plain bash: works with or without the bash-completion package.

_zavo_cli_ports() {
    # The COM numbers of the present ports, as zavo-cli itself numbers them.
    zavo-cli ports 2>/dev/null | while IFS=$'\t' read -r com _; do printf '%s\n' "${com#COM}"; done
}

_zavo_cli() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev=
    ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
    local commands="ports doctor identify monitor record read verify program diff reset handover new image ign show export help"
    local globals="--config-dir --port --com --trace --demo --quiet -q --verbose --language -h --help --version"
    COMPREPLY=()

    case $prev in
    --config-dir)
        mapfile -t COMPREPLY < <(compgen -d -- "$cur")
        return ;;
    --trace | -o | --image | --socket | --report)
        mapfile -t COMPREPLY < <(compgen -f -- "$cur")
        return ;;
    --language)
        mapfile -t COMPREPLY < <(compgen -W "en de cs" -- "$cur")
        return ;;
    --com)
        mapfile -t COMPREPLY < <(compgen -W "auto offline $(_zavo_cli_ports)" -- "$cur")
        return ;;
    --port)
        # COMn=PATH: the path part completes as a file name.
        if [[ $cur == *=* ]]; then
            local number=${cur%%=*}
            mapfile -t COMPREPLY < <(compgen -f -P "$number=" -- "${cur#*=}")
        else
            mapfile -t COMPREPLY < <(compgen -W "COM" -- "$cur")
            compopt -o nospace 2>/dev/null
        fi
        return ;;
    --count | --timeout | --duration)
        return ;;
    esac

    # The command is the first word that is neither an option nor an option's value.
    local i command=
    for ((i = 1; i < COMP_CWORD; i++)); do
        case ${COMP_WORDS[i]} in
        --config-dir | --port | --com | --trace | --language) ((i++)) ;;
        -*) ;;
        *) command=${COMP_WORDS[i]}; break ;;
        esac
    done

    local words= files=no
    case $command in
    "") words="$commands $globals" ;;
    ports | reset) words="$globals" ;;
    doctor) words="--no-open $globals" ;;
    identify) words="--timeout --json $globals" ;;
    monitor) words="--count --csv --json --timeout --outputs-as-lambda --curves $globals" ;;
    record) words="--duration --count --timeout $globals" ;;
    export) words="--output --afr --step --points --format $globals"; files=yes ;;
    read) words="-o --output --image $globals" ;;
    verify) words="--force --json --raw $globals"; files=yes ;;
    show) words="--raw $globals"; files=yes ;;
    image | ign) words="-o --output $globals"; files=yes ;;
    program) words="--read-first --force --go-on-without-backup --report $globals"; files=yes ;;
    diff) words="unit --json --raw $globals"; files=yes ;;
    new) words="-o --output $globals" ;;
    handover) words="release restart takeback --socket $globals" ;;
    esac
    if [[ $cur == -* || $files == no ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$words" -- "$cur")
    else
        mapfile -t COMPREPLY < <(compgen -f -X '!*.@(ign|bin|IGN|BIN)' -- "$cur"; compgen -d -- "$cur")
    fi
}

complete -F _zavo_cli zavo-cli

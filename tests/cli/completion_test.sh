#!/usr/bin/env bash
# The bash completion of tessaly-pac against the program's own help: every command,
# every option of each and the values of the options with choices; .pac files where a
# package is read, folders for DIR, and "--opt=value" either way bash splits it.
#   completion_test.sh COMPLETION_FILE TESSALY_PAC
set -uo pipefail
source "$1"
program=$2
failures=0

# The completions for the words, the last being the one completed, sorted, one line.
complete_words() {
    COMP_WORDS=(tessaly-pac "$@")
    COMP_CWORD=$#
    COMPREPLY=()
    _tessaly_pac
    printf '%s\n' "${COMPREPLY[@]}" | sort | xargs
}

expect() { # WHAT EXPECTED GOT
    if [[ $2 != "$3" ]]; then
        echo "FAILED: $1: expected '$2', got '$3'"
        failures=$((failures + 1))
    fi
}

commands=$("$program" --help | sed -n 's/^  tessaly-pac \([a-z][a-z-]*\).*/\1/p' | sort | xargs)
expect "commands" "$commands" "$(complete_words '')"
expect "help's operand" "$commands" "$(complete_words help '')"
expect "program options" "--help --version" "$(complete_words --)"
for command in $commands; do
    usage=$("$program" "$command" --help | sed '/^$/q' | xargs)
    options=$( (grep -o '\[--[a-z-]*' <<<"$usage" | tr -d '['; echo --help) | sort | xargs)
    expect "options of $command" "$options" "$(complete_words "$command" x --)"
    for choice in $(grep -o '\[--[a-z]* [a-z|]*|[a-z|]*\]' <<<"$usage" | tr ' ' '=' | tr -d '['); do
        option=${choice%%=*}
        values=$(tr -d ']' <<<"${choice#*=}" | tr '|' '\n' | sort | xargs)
        expect "$command $option" "$values" "$(complete_words "$command" x "$option" '')"
        expect "$command $option=" "$values" "$(complete_words "$command" x "$option" = '')"
    done
done
expect "encodings" "shift_jis utf-8 windows-1252" "$(complete_words new x --encoding '')"
expect "--door=h unsplit" "--door=half" "$(complete_words render --door=h)"

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder" || exit 1
mkdir sub
touch a.pac B.PAC notes.txt s.jpg t.png
expect "a package" "B.PAC a.pac sub" "$(complete_words info '')"
expect "a package after --" "B.PAC a.pac sub" "$(complete_words info --json -- '')"
expect "DIR" "sub" "$(complete_words unpack a.pac '')"
expect "pack's OUT.pac" "B.PAC a.pac sub" "$(complete_words pack sub --name x '')"
expect "thumbnail's OUT.png" "sub t.png" "$(complete_words thumbnail a.pac '')"
expect "the sheet" "s.jpg sub" "$(complete_words render-all a.pac sub --sheet '')"
expect "a text" "" "$(complete_words new --name '')"
expect "convert's PICTURE" "s.jpg sub t.png" "$(complete_words convert '')"
"$program" new sub/room.pac
slots=$("$program" info sub/room.pac | awk '/^[0-9][0-9] / { print $2 }' | sort | xargs)
expect "the slots as info names them" "$slots" "$(complete_words convert x --slot '')"

[[ $failures -eq 0 ]] && echo "all completions as expected"
exit $((failures > 0))

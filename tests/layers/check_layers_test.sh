#!/usr/bin/env bash
# The layer check itself: the clean tree passes, and each tree of bypasses/ (the clean
# tree with that folder's src/ added) fails with every line of its expected-report.
#   check_layers_test.sh CHECK_LAYERS FIXTURES
set -uo pipefail
check=$1
fixtures=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0

fail() { # WHAT REPORT
    echo "FAILED: $1; the check said:"
    cat "$2"
    failures=$((failures + 1))
}

# check_tree NAME [BYPASS]: the clean tree with BYPASS's src/ added, checked; its report
# kept in NAME.report
check_tree() {
    local tree=$scratch/$1
    cp -r "$fixtures/clean" "$tree"
    [[ -n ${2:-} ]] && cp -r "$2/src" "$tree"
    "$check" "$tree" 2>"$scratch/$1.report"
}

check_tree clean || fail "the clean tree fails" "$scratch/clean.report"
for bypass in "$fixtures"/bypasses/*/; do
    name=$(basename "$bypass")
    check_tree "$name" "$bypass"
    status=$?
    [[ $status -eq 1 ]] || fail "$name: exit status $status, not 1" "$scratch/$name.report"
    while IFS= read -r line; do
        grep -qF -- "$line" "$scratch/$name.report" ||
            fail "$name: no line '$line'" "$scratch/$name.report"
    done <"$bypass/expected-report"
done
exit $((failures > 0))

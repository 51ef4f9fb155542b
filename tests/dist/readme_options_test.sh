#!/bin/sh
# The README's list of options is the one `quartet --help` prints: the same
# options, each with the same kind of value, in the same order. The words
# after them may differ (the README says a little more).
set -eu
readme=$1
game=$2

# "--store FILE" or "--offline": the option and its value's name, if it takes one.
options() {
    awk '{ value = ($2 ~ /^([A-Z]+|WxH)$/) ? " " $2 : ""; print $1 value }'
}

from_readme=$(awk '/^```/ { inside = !inside; next } inside && /^--[a-z]/' "$readme" | options)
from_help=$("$game" --help | awk '/^  --[a-z]/' | options)

if [ -z "$from_help" ]; then
    echo "quartet --help listed no options" >&2
    exit 1
fi
if [ "$from_readme" != "$from_help" ]; then
    echo "README.md's option list differs from quartet --help:" >&2
    work=$(mktemp -d)
    printf '%s\n' "$from_readme" > "$work/README.md"
    printf '%s\n' "$from_help" > "$work/help"
    (cd "$work" && diff -u README.md help >&2) || true
    rm -rf "$work"
    exit 1
fi
echo "README.md lists the $(printf '%s\n' "$from_help" | wc -l) options of quartet --help"

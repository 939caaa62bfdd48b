#!/usr/bin/env bash
# The manual page: groff and man render it without a single warning, its title carries the version
# the program prints, and it documents every verb and every option the program's --help names.
# Usage: man_page_test.sh PAGE PROGRAM
set -uo pipefail
page=$1 program=$2
failed=0
fail() { echo "FAIL: $*"; failed=1; }

warnings=$(groff -ww -man -z "$page" 2>&1) || fail "groff exited with $?"
[ -z "$warnings" ] || fail "groff -ww -man -z warns: $warnings"
warnings=$(MANWIDTH=80 LC_ALL=C.UTF-8 man -l "$page" 2>&1 >/dev/null) || fail "man -l exited with $?"
[ -z "$warnings" ] || fail "man -l warns: $warnings"

version=$("$program" --version) || fail "--version exited with $?"
[[ $version =~ ^vellamix\ ([0-9.]+)$ ]] || fail "--version printed \"$version\""
grep -q "^\.TH VELLAMIX 1 .*\"Vellamix ${BASH_REMATCH[1]}\"" "$page" || fail "the page's .TH line lacks version ${BASH_REMATCH[1]}"

rendered=$(groff -man -Tascii "$page" 2>/dev/null | col -b)
help=$("$program" --help)
# Every option of the help text (a word beginning with a dash) and every verb (the word after
# "vellamix" at the start of a usage line) must appear in the page as a word of its own.
options=$(grep -oE '(^|[ [,(])--?[A-Za-z?][A-Za-z0-9-]*' <<<"$help" | sed -E 's/^[ [,(]//' | sort -u)
verbs=$(grep -oE '^ +vellamix [a-z/]+' <<<"$help" | awk '{print $2}' | sort -u)
[ -n "$options" ] && [ -n "$verbs" ] || fail "found no options or verbs in --help"
for word in $options $verbs; do
  grep -qE "(^|[^A-Za-z0-9-])$(sed 's/[?/]/\\&/g' <<<"$word")([^A-Za-z0-9-]|$)" <<<"$rendered" ||
    fail "the page does not mention $word"
done
for section in NAME SYNOPSIS DESCRIPTION VERBS OPTIONS "EXIT STATUS"; do
  grep -q "^$section" <<<"$rendered" || fail "the page has no $section section"
done
exit $failed

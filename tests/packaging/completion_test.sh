#!/usr/bin/env bash
# The bash completion, sourced into a bash of its own and asked as bash asks it (COMP_WORDS,
# COMP_CWORD, the function `complete` names): the verbs first, archives by extension in any letter
# case (and folders to reach them) where an archive goes, the options of the verb, and the values
# of the options that take a few known ones.
# Usage: completion_test.sh COMPLETION
set -uo pipefail
completion=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
mkdir Папка sub
touch a.vma e.vmt B.ZIP c.lzh d.LHA notes.txt archive.vma.txt

# Each case: the words typed (the last one being completed), and the sorted words expected.
run_cases() {
  # shellcheck disable=SC1090
  source "$completion"
  local function_name
  function_name=$(complete -p vellamix | sed -E 's/.*-F ([^ ]+) vellamix$/\1/')
  [ -n "$function_name" ] || { echo "FAIL: nothing completes vellamix"; return 1; }
  local failed=0 typed expected got
  while IFS='|' read -r typed expected; do
    read -ra COMP_WORDS <<<"$typed"
    [[ $typed == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    "$function_name" vellamix "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd' ')
    expected=$(tr ' ' '\n' <<<"$expected" | sort | paste -sd' ')
    if [ "$got" != "$expected" ]; then
      echo "FAIL: [$typed] offers [$got], expected [$expected]"
      failed=1
    fi
  done <<'CASES'
vellamix |a l t x p d u /fi a.vma e.vmt B.ZIP c.lzh d.LHA Папка/ sub/
vellamix -|--help --version -h -V
vellamix --v|--version
vellamix l |a.vma e.vmt B.ZIP c.lzh d.LHA Папка/ sub/
vellamix t B|B.ZIP
vellamix x a.vma -o |Папка/ sub/
vellamix x a.vma --s|--skip-existing
vellamix x a.vma -|-k -q -- --help -o -e -x -y --skip-existing --rename -j --names
vellamix l a.vma --j|--json
vellamix a -m |0 1 2 4
vellamix a new.lzh --lzh-window |32 64
vellamix a new.zip n|notes.txt
vellamix /fi |Папка/ sub/
CASES
  return $failed
}
run_cases

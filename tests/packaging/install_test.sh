#!/usr/bin/env bash
# `cmake --install` of the native build under a fresh prefix: the program in bin/, the manual page
# compressed in share/man/man1/, the completion in share/bash-completion/completions/; the installed
# program prints the project's version, and the installed page is the page of the build.
# Usage: install_test.sh BUILD_DIR VERSION
set -uo pipefail
build=$1 version=$2
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: cmake --install exited with $?"; exit 1; }
for file in bin/vellamix share/man/man1/vellamix.1.gz share/bash-completion/completions/vellamix; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done
[ -x "$prefix/bin/vellamix" ] || fail "bin/vellamix is not executable"
[ "$("$prefix/bin/vellamix" --version)" = "vellamix $version" ] || fail "the installed program's version is not $version"
cmp -s <(gzip -dc "$prefix/share/man/man1/vellamix.1.gz") "$build/packaging/vellamix.1" ||
  fail "the installed page is not the built one"
exit $failed

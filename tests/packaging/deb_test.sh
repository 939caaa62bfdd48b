#!/usr/bin/env bash
# `cpack -G DEB` of the native build: the package is named and versioned after the project, lists
# the program, the manual page and the completion under /usr (and nothing outside it), depends on
# the C library, and its program runs and prints the version once the package is unpacked.
# Usage: deb_test.sh BUILD_DIR VERSION
set -uo pipefail
build=$1 version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "FAIL: $*"; failed=1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; echo "FAIL: cpack exited with $?"; exit 1; }
shopt -s nullglob
debs=("$work"/*.deb)
[ ${#debs[@]} -eq 1 ] || { echo "FAIL: cpack made ${#debs[@]} packages"; exit 1; }
deb=${debs[0]}

contents=$(dpkg-deb -c "$deb") || fail "dpkg-deb -c exited with $?"
echo "$contents"
for file in ./usr/bin/vellamix ./usr/share/man/man1/vellamix.1.gz ./usr/share/bash-completion/completions/vellamix; do
  grep -qE " $file\$" <<<"$contents" || fail "the package does not hold $file"
done
outside=$(awk '{print $6}' <<<"$contents" | grep -vE '^\./(usr/?.*)?$')
[ -z "$outside" ] || fail "the package holds files outside /usr: $outside"
grep -E ' \./usr/bin/vellamix$' <<<"$contents" | grep -q '^-rwxr-xr-x' || fail "the program is not mode 0755"

[ "$(dpkg-deb -f "$deb" Package)" = vellamix ] || fail "the package is not named vellamix"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version is not $version"
dpkg-deb -f "$deb" Depends | grep -q 'libc6' || fail "the package does not depend on the C library"

dpkg-deb -x "$deb" "$work/root" || fail "dpkg-deb -x exited with $?"
[ "$("$work/root/usr/bin/vellamix" --version)" = "vellamix $version" ] || fail "the packed program does not print $version"
exit $failed

#!/usr/bin/env bash
# check_signatures.sh SOURCE_DIR PACKER UNSIGNED_SETUP WORKDIR
# Builds setup.exe in a tree of its own with a throwaway self-signed certificate made here, then
# checks with osslsigncode that setup.exe and each program it carries, as extracted from the
# package in setup.exe's own resources, bear a valid signature of that certificate; and that the
# ordinary build (UNSIGNED_SETUP) signs nothing.
set -euo pipefail
source_dir=$(realpath "$1")
packer=$(realpath "$2")
unsigned_setup=$(realpath "$3")
workdir=$(realpath -m "$4")
rm -rf "$workdir"
mkdir -p "$workdir"
cd "$workdir"

openssl req -x509 -newkey rsa:2048 -nodes -sha256 -days 2 -subj "/CN=Vellamix throwaway signing test" \
  -keyout key.pem -out cert.pem 2>/dev/null

cmake -S "$source_dir" -B build -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/mingw-w64-x86_64.cmake" \
  -DVELLAMIX_TESTS=OFF -DVELLAMIX_BENCH=OFF -DVELLAMIX_PACKER="$packer" \
  -DVELLAMIX_SIGN_CERT="$workdir/cert.pem" -DVELLAMIX_SIGN_KEY="$workdir/key.pem" >/dev/null
cmake --build build --target setup -- -j2 >/dev/null

failures=0
verify() {  # verify NAME FILE: a valid signature by the throwaway certificate
  if output=$(osslsigncode verify -CAfile cert.pem -in "$2" 2>&1) &&
     grep -q "Signature verification: ok" <<<"$output" &&
     grep -q "Vellamix throwaway signing test" <<<"$output"; then
    echo "signed: $1"
  else
    echo "NOT SIGNED: $1"
    echo "$output" | tail -5
    failures=$((failures + 1))
  fi
}

setup_exe=build/setup/setup.exe
verify setup.exe "$setup_exe"

# The package as setup.exe carries it: its resource VELLAMIX/PACKAGE, expanded by the archiver.
mkdir resources carried
7z x -oresources "$setup_exe" '.rsrc/VELLAMIX/PACKAGE' >/dev/null
"$packer" x resources/.rsrc/VELLAMIX/PACKAGE -o carried -q
for program in unsetup.exe zoded.exe vellamix.exe; do
  verify "$program (carried)" "carried/$program"
done

if osslsigncode verify -in "$unsigned_setup" >/dev/null 2>&1; then
  echo "the build without the signing option signed $unsigned_setup"
  failures=$((failures + 1))
fi

echo "$((4 - failures)) of 4 signatures checked, unsigned build checked"
[ "$failures" -eq 0 ]

#!/usr/bin/env bash
# Installs the system packages the build and the tests need (Debian; idempotent).
set -euo pipefail

packages=(
  cmake ninja-build g++ clang libclang-rt-14-dev python3  # native build, sanitizers, fuzzing,
                                                      # resource generators
  libgtest-dev googletest libbenchmark-dev zlib1g-dev  # tests, benchmark and its yardstick
  lhasa                                              # an independent decoder our streams must agree with
  jlha-utils zip unzip                               # other LZH and ZIP writers and readers, for the cross-tool test
  libz-mingw-w64-dev                                 # ZIP's deflate for the Windows build
  g++-mingw-w64-x86-64-posix                         # the Windows programs
  wine wine64 xvfb x11-utils xdotool imagemagick locales  # running and photographing them
  fonts-wine                 # Wine's own fonts: the Cyrillic "MS Sans Serif" the wizard is laid out in
  osslsigncode openssl p7zip-full  # signing the programs, and the test that checks the signatures
  groff-base man-db bsdextrautils dpkg-dev  # the manual page's check, and the Debian package's dependencies
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
if [ ${#missing[@]} -gt 0 ]; then
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Cyrillic names on Wine's command lines survive only when the Linux locale exists.
if ! locale -a 2>/dev/null | grep -qi '^ru_RU\.utf8$'; then
  $SUDO sed -i 's/^# *ru_RU.UTF-8 UTF-8/ru_RU.UTF-8 UTF-8/' /etc/locale.gen
  grep -q '^ru_RU.UTF-8 UTF-8' /etc/locale.gen || echo 'ru_RU.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  $SUDO locale-gen >/dev/null
fi

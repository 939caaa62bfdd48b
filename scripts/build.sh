#!/usr/bin/env bash
# Builds everything in the right order: the native tools first (the Windows build packs its
# resources with the native packer), then the Windows programs. Pass preset names to limit it.
set -euo pipefail
cd "$(dirname "$0")/.."

presets=("$@")
[ ${#presets[@]} -gt 0 ] || presets=(native windows)
for preset in "${presets[@]}"; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
done

#!/usr/bin/env bash
# Installs what is needed, checks that every include points down the layers, builds, and runs
# every test: native unit and command-line tests, the same under AddressSanitizer and
# UndefinedBehaviorSanitizer, a short bounded fuzzing run of every reader of untrusted bytes, and
# the Windows tests (unit, form layer, wizard end to end) under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
python3 scripts/check_layers.py
bash scripts/build.sh native sanitize fuzz windows

jobs=$(nproc)
ctest --preset native -j "$jobs"
ctest --preset sanitize -j "$jobs"
bash scripts/fuzz.sh 30
# Windows GUI tests need a display; a virtual one serves when there is none.
if [ -z "${DISPLAY:-}" ]; then
  xvfb-run -a -s "-screen 0 1280x1024x24" ctest --preset windows
else
  ctest --preset windows
fi

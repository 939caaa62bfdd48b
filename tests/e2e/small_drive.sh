#!/usr/bin/env bash
# small_drive.sh SIZE COMMAND...: runs COMMAND with a small empty disk, a tmpfs of SIZE (such as
# 1m), which run_scenario.sh gives the scenario's Wine prefix as drive S: (VELLAMIX_SMALL_DRIVE),
# so that a scenario can fill a disk for real. Mounting needs the right to mount (root); without
# it the script exits with 77, which ctest counts as a skipped test.
set -euo pipefail
size=$1
shift
drive=$(mktemp -d)
if ! mount -t tmpfs -o "size=$size" tmpfs "$drive" 2>/dev/null; then
  rmdir "$drive"
  echo "small_drive.sh: cannot mount a small disk here (not root?): scenario skipped" >&2
  exit 77
fi
trap 'umount "$drive"; rmdir "$drive"' EXIT
VELLAMIX_SMALL_DRIVE=$drive "$@"

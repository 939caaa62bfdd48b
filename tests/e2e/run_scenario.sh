#!/usr/bin/env bash
# run_scenario.sh NAME FILTER LOCALE DRIVER SETUP TEMPLATE WORKDIR [ARCHIVER]
# Runs one end-to-end scenario (the driver's tests matching FILTER) in a fresh copy of the
# template prefix under the locale LOCALE, then turns the driver's screenshots into PNG files
# cropped to the windows, in WORKDIR/screenshots. The driver finds setup.exe in VELLAMIX_SETUP_EXE
# and, when given, the archiver Vellamix.exe in VELLAMIX_ARCHIVER_EXE. A folder named by
# VELLAMIX_SMALL_DRIVE (small_drive.sh) becomes the prefix's drive S:. Needs an X display.
set -euo pipefail
here=$(dirname "$0")
name=$1 filter=$2 locale=$3 driver=$4 setup=$5 template=$6
workdir=$(realpath -m "$7")
archiver=${8:-}

if [ -z "${DISPLAY:-}" ]; then
  echo "no X display: run the Windows tests under xvfb-run" >&2
  exit 1
fi

prefix=$workdir/$name/prefix
shots=$workdir/$name/shots
rm -rf "$workdir/$name"
mkdir -p "$shots" "$workdir/screenshots"
bash "$here/copy_prefix.sh" "$template" "$prefix"
if [ -n "${VELLAMIX_SMALL_DRIVE:-}" ]; then
  ln -s "$VELLAMIX_SMALL_DRIVE" "$prefix/dosdevices/s:"
fi
source "$here/../../scripts/wine_env.sh" "$prefix" "$locale"

windows_path() { echo "Z:$1" | tr / '\\'; }
status=0
if [ -n "$archiver" ]; then
  export VELLAMIX_ARCHIVER_EXE=$(windows_path "$(realpath "$archiver")")
fi
VELLAMIX_SETUP_EXE=$(windows_path "$(realpath "$setup")") \
  VELLAMIX_SCREENSHOTS=$(windows_path "$(realpath "$shots")") \
  wine "$driver" --gtest_filter="$filter" || status=$?
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true

# Screenshots: cropped to what lies on the desktop, with a margin of desktop colour.
shopt -s nullglob
for bitmap in "$shots"/*.bmp; do
  png=$workdir/screenshots/$(basename "${bitmap%.bmp}").png
  background=$(convert "$bitmap" -format '%[pixel:p{0,0}]' info:)
  convert "$bitmap" -trim +repage -bordercolor "$background" -border 12 "$png"
  echo "screenshot: $png"
done
rm -rf "$prefix"
exit $status

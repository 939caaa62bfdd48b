#!/usr/bin/env bash
# run_install_scenario.sh NAME FILTER DRIVER SETUP TEMPLATE WORKDIR
# Runs one installer scenario (the driver's tests matching FILTER) in a fresh copy of the template
# prefix. The user's shell folders of the copy (Desktop, Documents, ...) become folders of the
# prefix itself instead of links to the Linux home folder, and Wine's menu builder is off, so the
# links the setup makes stay inside the prefix. Needs an X display.
set -euo pipefail
here=$(dirname "$0")
name=$1 filter=$2 driver=$3 setup=$4 template=$5
workdir=$(realpath -m "$6")

if [ -z "${DISPLAY:-}" ]; then
  echo "no X display: run the Windows tests under xvfb-run" >&2
  exit 1
fi

prefix=$workdir/$name/prefix
shots=$workdir/$name/shots
rm -rf "$workdir/$name"
mkdir -p "$shots" "$workdir/screenshots"
bash "$here/../copy_prefix.sh" "$template" "$prefix"
for user in "$prefix"/drive_c/users/*; do
  for folder in "$user"/*; do
    if [ -L "$folder" ]; then
      rm "$folder"
      mkdir "$folder"
    fi
  done
done

windows_path() { echo "Z:$1" | tr / '\\'; }
status=0
WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=" LC_ALL=ru_RU.UTF-8 \
  VELLAMIX_SETUP_EXE=$(windows_path "$(realpath "$setup")") \
  VELLAMIX_SCREENSHOTS=$(windows_path "$(realpath "$shots")") \
  wine "$driver" --gtest_filter="$filter" || status=$?
WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
WINEPREFIX=$prefix wineserver -w 2>/dev/null || true

shopt -s nullglob
for bitmap in "$shots"/*.bmp; do
  png=$workdir/screenshots/$(basename "${bitmap%.bmp}").png
  background=$(convert "$bitmap" -format '%[pixel:p{0,0}]' info:)
  convert "$bitmap" -trim +repage -bordercolor "$background" -border 12 "$png"
  echo "screenshot: $png"
done
rm -rf "$prefix"
exit $status

#!/usr/bin/env bash
# The README's run command: installs what is needed, builds, and starts the setup wizard under
# Wine (scripts/wine_env.sh: the Russian locale, ANSI code page 1251, and Wine's own fonts) on the
# user's display. With no display it runs the wizard on a virtual one, waits for its opening page,
# saves a screenshot of it and prints the screenshot's path.
#
# The Wine prefix (build/run/wineprefix) is kept between runs, so an installation made in one run
# is found by the next, which then opens on the maintenance page.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh
bash scripts/build.sh native windows

setup=$PWD/build/windows/setup/setup.exe
source scripts/wine_env.sh "$PWD/build/run/wineprefix"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "Making the Wine prefix $WINEPREFIX (once)..."
fi
wine_prefix_ready

if [ -n "${DISPLAY:-}" ]; then
  exec wine "$setup"
fi

# No display: a virtual one, with the wizard in a Wine desktop window so that it has its frame.
screenshot=$PWD/build/run/opening-page.png
export SETUP=$setup SCREENSHOT=$screenshot
xvfb-run -a -s "-screen 0 1024x768x24" bash -c '
  set -euo pipefail
  wine explorer /desktop=Vellamix,800x600 "$SETUP" &
  # The wizard is the window captioned like the start-up notice, but wider than it.
  geometry=""
  for _ in $(seq 1 120); do
    geometry=$(xwininfo -root -tree | grep "\"Мастер установки Vellamix\"" |
               grep -o "[0-9]*x[0-9]*+[0-9]*+[0-9]*" | awk -F"[x+]" "\$1 >= 400 {print; exit}" || true)
    [ -n "$geometry" ] && break
    sleep 0.5
  done
  if [ -z "$geometry" ]; then
    echo "the wizard did not appear" >&2
    wineserver -k || true
    exit 1
  fi
  sleep 1  # let it paint
  import -window root -crop "$geometry" +repage "$SCREENSHOT"
  wineserver -k || true
'
echo "The wizard ran on a virtual display; screenshot of its opening page: $screenshot"

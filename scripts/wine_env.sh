#!/usr/bin/env bash
# The Wine environment of every Windows program this project runs: the Windows tests (CMake reads
# it), the end-to-end scenarios and the run command, so that they all see the same Windows.
#
#   source scripts/wine_env.sh PREFIX [LOCALE]
#       exports the environment for the prefix folder PREFIX and the Linux locale LOCALE (default
#       ru_RU.UTF-8), and defines wine_prefix_ready (below);
#   bash scripts/wine_env.sh --print PREFIX [LOCALE]
#       prints the same environment as NAME=value lines;
#   bash scripts/wine_env.sh --ready PREFIX [LOCALE]
#       runs wine_prefix_ready.
#
# The environment:
#   WINEPREFIX        the prefix (its own C: drive and registry)
#   WINEDEBUG         -all: no debugging chatter on the programs' output
#   WINEDLLOVERRIDES  no Mono and no Gecko (nothing here needs them, and Wine would offer to
#                     download them), and no menu builder, so that the links a program makes stay
#                     inside the prefix instead of landing in the Linux user's menus and desktop
#   LC_ALL            Wine takes the ANSI code page from it: ru_RU.UTF-8 gives 1251, the code page
#                     of the setup's texts; en_US.UTF-8 gives 1252

# The Wine environment for a prefix and a locale.
wine_env_export() {
  export WINEPREFIX=$1
  export WINEDEBUG=-all
  export WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe="
  export LC_ALL=${2:-ru_RU.UTF-8}
}

# Makes the prefix of WINEPREFIX when it has none yet (about 20 s) and gives it Wine's own fonts.
# Debian's Wine does not find them in its data folder (package fonts-wine), and without them
# "MS Sans Serif", whose Cyrillic bitmap font has the metrics the wizard is laid out for, falls back
# to a wider TrueType font that wraps and clips the labels. The links are made on every call, so a
# prefix made before the fonts were there gets them too. Idempotent.
wine_prefix_ready() {
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    wineboot --init
    wineserver -w
    # A first start sometimes ends before its devices are set up (no mount manager data: the
    # volume of C: then reports no file system, no COM ports); updating the prefix once more
    # completes it.
    wineboot --update
  fi
  wineserver -w
  local fonts found=""
  for fonts in /usr/share/wine/fonts /usr/share/wine/wine/fonts; do
    if [ -d "$fonts" ] && [ -n "$(ls -A "$fonts")" ]; then
      ln -sf "$fonts"/* "$WINEPREFIX/drive_c/windows/Fonts/"
      found=$fonts
    fi
  done
  if [ -z "$found" ]; then
    echo "wine_env.sh: Wine's fonts are missing (package fonts-wine, scripts/install-deps.sh):" \
         "the wizard is shown in a fallback font" >&2
  fi
}

if [ "${BASH_SOURCE[0]}" = "$0" ]; then
  # Run as a command.
  set -euo pipefail
  mode=$1
  shift
  wine_env_export "$@"
  case $mode in
    --print) printf '%s\n' "WINEPREFIX=$WINEPREFIX" "WINEDEBUG=$WINEDEBUG" \
                          "WINEDLLOVERRIDES=$WINEDLLOVERRIDES" "LC_ALL=$LC_ALL" ;;
    --ready) wine_prefix_ready ;;
    *) echo "usage: wine_env.sh --print|--ready PREFIX [LOCALE]" >&2; exit 2 ;;
  esac
else
  wine_env_export "$@"
fi

#!/usr/bin/env bash
# make_template.sh SHARED_PREFIX TEMPLATE: the template prefix of the end-to-end scenarios, a copy
# of the build's Wine prefix whose programs run in a virtual desktop of 800 x 600 (so that the
# windows have their frames without a window manager, and the screenshots show them), with
# Wine's own fonts in C:\windows\Fonts. This Wine does not find them in its data folder, and
# without them "MS Sans Serif" (whose Cyrillic bitmap font has the metrics the layout was made
# for) falls back to a wider TrueType font that clips the texts.
set -euo pipefail
here=$(dirname "$0")
shared=$1
template=$2
WINEPREFIX=$shared wineserver -w
bash "$here/copy_prefix.sh" "$shared" "$template"
for fonts in /usr/share/wine/fonts /usr/share/wine/wine/fonts; do
  [ -d "$fonts" ] && ln -sf "$fonts"/* "$template/drive_c/windows/Fonts/"
done
export WINEPREFIX=$template WINEDEBUG=-all LC_ALL=ru_RU.UTF-8
wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null
wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 800x600 /f >/dev/null
wineserver -w
echo "template prefix ready: $template"

#!/usr/bin/env bash
# make_template.sh SHARED_PREFIX TEMPLATE: the template prefix of the end-to-end scenarios, a copy
# of the build's Wine prefix (scripts/wine_env.sh made it, with Wine's fonts) in which
#   - programs run in a virtual desktop of 800 x 600, so that windows have their frames without a
#     window manager and the screenshots show them;
#   - the user's shell folders (Desktop, Documents, ...) are folders of the prefix itself instead
#     of links to the Linux home folder, so that the links the setup makes stay inside the prefix.
set -euo pipefail
here=$(dirname "$0")
shared=$1
template=$2
source "$here/../../scripts/wine_env.sh" "$shared"
wineserver -w
bash "$here/copy_prefix.sh" "$shared" "$template"
for user in "$template"/drive_c/users/*; do
  for folder in "$user"/*; do
    if [ -L "$folder" ]; then
      rm "$folder"
      mkdir "$folder"
    fi
  done
done
wine_env_export "$template"
wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null
wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 800x600 /f >/dev/null
wineserver -w
echo "template prefix ready: $template"

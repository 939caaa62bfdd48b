#!/usr/bin/env bash
# copy_prefix.sh SOURCE TARGET: a working copy of a Wine prefix. The system folders, which
# nothing writes to, are hard-linked (a prefix is mostly its 700 MB of system DLLs); everything
# else (registry files, user folders, win.ini) is copied, so the copy can change freely.
set -euo pipefail
source=$1
target=$2
rm -rf "$target"
mkdir -p "$target/drive_c/windows"
cp -a "$source"/.update-timestamp "$source"/dosdevices "$source"/*.reg "$target"/
for entry in "$source"/drive_c/*; do
  [ "$(basename "$entry")" = windows ] || cp -a "$entry" "$target/drive_c/"
done
for entry in "$source"/drive_c/windows/*; do
  case $(basename "$entry") in
    system32|syswow64|winsxs) cp -al "$entry" "$target/drive_c/windows/" ;;
    *) cp -a "$entry" "$target/drive_c/windows/" ;;
  esac
done

#!/usr/bin/env bash
# Makes the Windows installer from the stage folder with NSIS (makensis):
#   make-installer.sh <stage folder> <version> <output .exe>
# Everything in the stage is installed; Datenbank/, MEKO/ and Adressbuch/ are the user's
# data, installed only where missing and left behind by the uninstaller. The same stage
# and version make the same installer, byte for byte.
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: $0 <stage folder> <version> <output .exe>" >&2; exit 2; }
stage=$(cd "$1" && pwd)
version=$2
output=$3
nsi="$(cd "$(dirname "$0")/../.." && pwd)/packaging/windows/klw.nsi"
readonly DATA_FOLDERS=(Datenbank MEKO Adressbuch)

command -v makensis >/dev/null || { echo "makensis is missing (Debian package nsis)" >&2; exit 1; }
for needed in klw.exe Datenbank/KLW.abs; do
  [ -f "$stage/$needed" ] || { echo "the stage $stage has no $needed" >&2; exit 1; }
done
[[ $version =~ ^[0-9]+(\.[0-9]+){0,3}$ ]] || { echo "version \"$version\" is not 1 to 4 numbers" >&2; exit 1; }
version4=$version
while [[ ! $version4 =~ ^[0-9]+(\.[0-9]+){3}$ ]]; do version4+=.0; done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

is_data() { # relative path
  local folder
  for folder in "${DATA_FOLDERS[@]}"; do
    [[ $1 == "$folder" || $1 == "$folder"/* ]] && return 0
  done
  return 1
}
windows_path() { local p=${1//\//\\}; echo "${p//\$/\$\$}"; }
source_path() { echo "${1//\$/\$\$}"; }

# Folder by folder, the program folder's own files first.
files=$(cd "$stage" && find . -mindepth 1 -type f -printf '%h\t%f\n' | LC_ALL=C sort -t$'\t' -k1,1 -k2,2 |
  sed 's|^\.\t||; s|^\./||; s|\t|/|')
folders=$(cd "$stage" && find . -mindepth 1 -type d -printf '%P\n' | LC_ALL=C sort)
if grep -q '["*?<>|]' <<<"$files$folders"; then
  echo "the stage holds a name that Windows does not allow: $(grep '["*?<>|]' <<<"$files$folders" | head -1)" >&2
  exit 1
fi

# One macro writes the program's files, one the data, one removes the program's files and
# then its folders, deepest first, when they are empty.
{
  for macro in ProgramFiles DataFiles; do
    echo "!macro $macro"
    current=/  # no folder yet
    while IFS= read -r folder; do
      [ -n "$folder" ] || continue
      if [ $macro = DataFiles ] && is_data "$folder"; then
        echo "  CreateDirectory \"\$INSTDIR\\$(windows_path "$folder")\""
      fi
    done <<<"$folders"
    while IFS= read -r file; do
      [ -n "$file" ] || continue
      if is_data "$file"; then [ $macro = DataFiles ] || continue; else [ $macro = ProgramFiles ] || continue; fi
      folder=$(dirname "$file")
      [ "$folder" = . ] && folder=
      if [ "$folder" != "$current" ]; then
        echo "  SetOutPath \"\$INSTDIR${folder:+\\$(windows_path "$folder")}\""
        current=$folder
      fi
      echo "  File \"$(source_path "$stage/$file")\""
    done <<<"$files"
    echo "!macroend"
  done
  echo "!macro RemoveProgramFiles"
  while IFS= read -r file; do
    [ -n "$file" ] && ! is_data "$file" && echo "  Delete \"\$INSTDIR\\$(windows_path "$file")\""
  done <<<"$files"
  while IFS= read -r folder; do
    [ -n "$folder" ] && ! is_data "$folder" && echo "  RMDir \"\$INSTDIR\\$(windows_path "$folder")\""
  done < <(LC_ALL=C sort -r <<<"$folders")
  echo "!macroend"
} >"$work/files.nsh"

mkdir -p "$(dirname "$output")"
output=$(cd "$(dirname "$output")" && pwd)/$(basename "$output")
makensis -V2 -INPUTCHARSET UTF8 -NOCD \
  -DVERSION="$version" -DVERSION4="$version4" -DOUTFILE="$output" \
  -DFILES_NSH="$work/files.nsh" "$nsi"
echo "$output: $(stat -c %s "$output") bytes"

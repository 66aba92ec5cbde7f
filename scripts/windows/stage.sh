#!/usr/bin/env bash
# Puts together what the Windows installer takes: the program, every DLL it loads that is
# not part of Windows (found by following the import tables), Qt's plugins and German
# translations, the shipped database and the empty data folders.
#   stage.sh <build folder> <stage folder>
set -euo pipefail
source "$(dirname "$0")/common.sh"
build=$1
stage=$2
rm -rf "$stage"
mkdir -p "$stage"/{plugins,translations,Datenbank,MEKO,Adressbuch}

strip_copy() { "$KLW_WINDOWS_TRIPLE-strip" -o "$2" "$1"; }
strip_copy "$build/bin/klw.exe" "$stage/klw.exe"
# The league office's program, where the build has it; its DLLs (poppler) follow below.
programs=("$stage/klw.exe")
if [ -f "$build/bin/klw-liga.exe" ]; then
  strip_copy "$build/bin/klw-liga.exe" "$stage/klw-liga.exe"
  programs+=("$stage/klw-liga.exe")
fi
# The shipped database, never the one the build's test runs write into.
cp "$build/package/Datenbank/KLW.abs" "$stage/Datenbank/KLW.abs"

# The window system, the native look, the JPEG pictures of the sheet and the league
# office's TIFF scans.
for plugin in platforms/qwindows.dll styles/qwindowsvistastyle.dll imageformats/qjpeg.dll \
              imageformats/qtiff.dll; do
  mkdir -p "$stage/plugins/$(dirname "$plugin")"
  strip_copy "$KLW_WINDOWS_PREFIX/plugins/$plugin" "$stage/plugins/$plugin"
done
cp /usr/share/qt6/translations/qtbase_de.qm "$stage/translations/"
printf '[Paths]\nPrefix = .\nPlugins = plugins\nTranslations = translations\n' > "$stage/qt.conf"

# Where the DLLs that are not Windows' own come from.
search=("$KLW_WINDOWS_PREFIX/bin" "$(dirname "$("$KLW_WINDOWS_TRIPLE-g++-posix" -print-file-name=libstdc++-6.dll)")"
        "/usr/$KLW_WINDOWS_TRIPLE/lib")
imports() { "$KLW_WINDOWS_TRIPLE-objdump" -p "$1" | sed -n 's/^\s*DLL Name: //p'; }
queue=("${programs[@]}" "$stage"/plugins/*/*.dll)
while [ ${#queue[@]} -gt 0 ]; do
  file=${queue[0]}
  queue=("${queue[@]:1}")
  for dll in $(imports "$file"); do
    [ -e "$stage/$dll" ] && continue
    for folder in "${search[@]}"; do
      if [ -f "$folder/$dll" ]; then
        strip_copy "$folder/$dll" "$stage/$dll"
        queue+=("$stage/$dll")
        break
      fi
    done
  done
done

#!/usr/bin/env bash
# The Windows installer and the installed program, as a user meets them, in a fresh Wine
# prefix on a display of its own:
#   test_installed.sh <KLW-Setup-version.exe>
# The installer runs silently (/S); the installed files, the Start menu entry and the
# entry under "Apps" are checked; KLW is started through its Start menu entry with Qt's
# Windows platform (not offscreen) and shows its main window and no other (no console);
# a header is typed by keyboard and stored with Ctrl+S, and the snapshot is read from the
# installed database with the host's sqlite3. An update
# while KLW runs is refused; an update after it keeps the database; the uninstaller
# removes the program and leaves the user's data. Every check prints one line; the last
# line is "N passed, M failed". A screenshot of the filled sheet goes to $KLW_WINDOWS_OUT.
set -uo pipefail
[ $# -eq 1 ] || { echo "usage: $0 <KLW-Setup-version.exe>" >&2; exit 2; }
# A build that made no installer is a failed run like any other.
[ -f "$1" ] || { echo "FAIL: no installer $1"; echo "0 passed, 1 failed"; exit 1; }
installer=$(realpath "$1")
for tool in Xvfb setxkbmap xdotool xwininfo import sqlite3 iconv strings wineboot wineserver; do
    command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 2; }
done
WINE=$(command -v wine64 || echo /usr/lib/wine/wine64)
[ -x "$WINE" ] || { echo "wine64 is missing" >&2; exit 2; }

readonly TIMEOUT=${KLW_WINDOWS_TIMEOUT:-120}
readonly MAIN_WINDOW="^Spielberichtsbogen des MEKO"
readonly UNINSTALL_KEY='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\KLW'
readonly QUESTION="^Bestätigung$"
readonly SPIELTAG=7 DATUM=13.12.2026 DATUM_ISO=2026-12-13 LIGA=Oberliga
readonly HEIMTEAM="Dartfreunde Mühlheim" GASTTEAM="Überflieger Gießen"

OUT=${KLW_WINDOWS_OUT:-$(mktemp -d /tmp/klw-installed-out.XXXXXX)}
mkdir -p "$OUT"
work=$(mktemp -d /tmp/klw-installed.XXXXXX)
# The run's own prefix and display, whatever the caller set up for its tests.
unset QT_QPA_PLATFORM QT_PLUGIN_PATH QT_QPA_PLATFORM_PLUGIN_PATH WINEPATH
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
source "$(dirname "$0")/lib.sh"

trap finish EXIT
trap "exit 1" INT TERM

# --- display and prefix ----------------------------------------------------------------

# The display (started with -noreset) keeps the keyboard layout set below while no program
# is connected.
start_display
# A German keyboard, as the users have: the umlauts and ß are keys of their own, which
# xdotool presses without changing the key map under the running program.
need "a German keyboard layout" setxkbmap -layout de

started=$(now)
"$WINE" wineboot -i >"$work/wineboot.log" 2>&1
timeout "$TIMEOUT" wineserver -w
need "a fresh Wine prefix" test -f "$WINEPREFIX/system.reg"
echo "prefix made in $(seconds_since "$started") s"

user_folder=$WINEPREFIX/drive_c/users/${USER:-$(id -un)}
folder=$user_folder/AppData/Local/Programs/KLW
shortcut="$user_folder/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/KLW.lnk"
database=$folder/Datenbank/KLW.abs
sql() { sqlite3 -batch "$database" "$1" 2>&1; }

# Runs the installer silently and waits for it: prints its exit status.
install() {
    local status=0
    "$WINE" "$installer" /S >>"$work/installer.log" 2>&1 || status=$?
    echo "$status"
}

# The uninstall entry as "name=value" lines, read through Wine's reg.exe.
uninstall_entry() {
    rm -f "$work/entry.reg"
    "$WINE" reg export "$UNINSTALL_KEY" 'Z:'"${work//\//\\}"'\entry.reg' /y >/dev/null 2>&1 || return 0
    iconv -f UTF-16 -t UTF-8 "$work/entry.reg" | tr -d '\r' | sed -n 's/^"\([^"]*\)"=\(.*\)$/\1=\2/p'
}
entry_value() { # name
    uninstall_entry | sed -n "s/^$1=//p" | sed 's/^"\(.*\)"$/\1/; s/\\"/"/g; s/\\\\/\\/g'
}

# --- the installation --------------------------------------------------------------------

started=$(now)
status=$(install)
need "the installer ends with status 0 (got $status)" test "$status" = 0
echo "installed in $(seconds_since "$started") s, installer $(stat -c %s "$installer") bytes"

check "klw.exe at $folder" test -f "$folder/klw.exe"
check "Qt's Windows platform plugin installed" test -f "$folder/plugins/platforms/qwindows.dll"
check "the shipped database Datenbank/KLW.abs" test -s "$database"
check "the empty folder MEKO" test -d "$folder/MEKO"
check "the empty folder Adressbuch" test -d "$folder/Adressbuch"
check "the uninstaller Deinstallieren.exe" test -f "$folder/Deinstallieren.exe"
check "the Start menu entry KLW.lnk" test -f "$shortcut"
check_equal "snapshots in the shipped database" "$(sql 'select count(*) from SICHERUNG')" 0
installed_files() { (cd "$folder" && find . -type f | LC_ALL=C sort); }
first_files=$(installed_files)

version=$(entry_value DisplayVersion)
windows_folder='C:\users\'"${USER:-$(id -un)}"'\AppData\Local\Programs\KLW'
check "the uninstall entry has a version" test -n "$version"
resource() { strings -el "$installer" | grep -A1 -x "$1" | sed -n 2p; }
check_equal "the installer's own version and maker" "$(resource ProductVersion), $(resource CompanyName)" "$version, MEKO e. V."
check_equal "uninstall entry DisplayName" "$(entry_value DisplayName)" "KLW – Spielberichtsbogen"
check_equal "uninstall entry Publisher" "$(entry_value Publisher)" "MEKO e. V."
check_equal "uninstall entry InstallLocation" "$(entry_value InstallLocation)" "$windows_folder"
check_equal "uninstall entry UninstallString" "$(entry_value UninstallString)" "\"$windows_folder\\Deinstallieren.exe\""
check_equal "uninstall entry NoModify, NoRepair" "$(entry_value NoModify) $(entry_value NoRepair)" "dword:00000001 dword:00000001"
size=$(entry_value EstimatedSize)
size=${size#dword:}
size_kib=$((16#${size:-0}))
installed_kib=$(find "$folder" -type f -printf '%s\n' | awk '{ n += $1 } END { printf "%d", n / 1024 }')
check "uninstall entry EstimatedSize $size_kib KiB, about the $installed_kib KiB installed" \
    test $((size_kib * 10)) -ge $((installed_kib * 9)) -a $((size_kib * 10)) -le $((installed_kib * 11))

# --- the program, started from the Start menu entry -------------------------------------

program_window() { xdotool search --onlyvisible --name "$MAIN_WINDOW" 2>/dev/null | head -1; }
question_window() { xdotool search --onlyvisible --name "$QUESTION" 2>/dev/null | head -1; }

started=$(now)
"$WINE" start /unix "$shortcut" >>"$work/program.log" 2>&1
main=$(wait_for program_window)
need "the main window appears within $TIMEOUT s" test -n "$main"
echo "start time: $(seconds_since "$started") s from the Start menu entry to the main window shown"
check_equal "caption" "$(xdotool getwindowname "$main")" \
    "Spielberichtsbogen des MEKO e. V. - Version: $version"

# A console opens together with the program's window; give it time to show.
sleep 2
others=$(other_windows "$main")
check "no other window beside the main window after the start${others:+: $(tr '\n' ' ' <<<"$others")}" \
    test -z "$others"

type_text() { xdotool type --delay 40 -- "$1"; }
press() { xdotool key --delay 80 "$@"; sleep 0.3; }

# The cursor starts in the match day; leaving it goes on to the league, the date lies
# before the league; the "?" buttons lie between the teams.
sleep 1
xdotool windowfocus --sync "$main"
type_text "$SPIELTAG"
press Tab
press shift+Tab
type_text "${DATUM//./}"
press Tab
type_text "$LIGA"
press Tab
type_text "$HEIMTEAM"
press Tab Tab
type_text "$GASTTEAM"
press Tab
import -window root "$OUT/installed-header.png" && echo "screenshot: $OUT/installed-header.png"
press ctrl+s

stored() { [ "$(sql 'select count(*) from SICHERUNG')" -ge 1 ] 2>/dev/null && echo yes; }
check "Ctrl+S stores a snapshot in the installed database" quietly wait_for stored
check_equal "the snapshot's header" \
    "$(sql "select SPIELTAGI || '|' || DATUMD || '|' || LIGAX || '|' || HTEAMX || '|' || GTEAMX from SICHERUNG order by LFDNRI limit 1")" \
    "$SPIELTAG|$DATUM_ISO|$LIGA|$HEIMTEAM|$GASTTEAM"
snapshot=$(sql "select LFDNRI from SICHERUNG where HTEAMX = '$HEIMTEAM' and GTEAMX = '$GASTTEAM' order by LFDNRI limit 1")

# The user's own files, which neither an update nor the uninstaller may touch.
printf 'BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Jürgen Gast\r\nEND:VCARD\r\n' >"$folder/Adressbuch/Jürgen Gast.vcf"
printf 'Spieltag 7\r\n' >"$folder/MEKO/Ergebnis.txt"

# --- an update while KLW runs is refused ------------------------------------------------

status=$(install)
check "an update while KLW runs is refused (status $status)" test "$status" != 0
check "KLW still runs after the refused update" test -n "$(program_window)"

# --- KLW ended by Ctrl+Q ------------------------------------------------------------------

xdotool windowfocus --sync "$main"
press ctrl+q
question=$(wait_for question_window)
check "Ctrl+Q asks before ending" test -n "$question"
press alt+j
gone() { [ -n "$(program_window)" ] || echo gone; }
check "Ctrl+Q ends KLW" quietly wait_for gone
check "no Windows program left running after KLW has ended" timeout "$TIMEOUT" wineserver -w
check_equal "snapshots after the end, the last one stored by it" "$(sql 'select count(*) from SICHERUNG')" 2

# --- the update ---------------------------------------------------------------------------

status=$(install)
check_equal "the update's exit status" "$status" 0
check "no Windows program left running after the update" timeout "$TIMEOUT" wineserver -w
# The update lets the old uninstaller remove the old program files first; every one of
# them is back, and the user's files are kept beside them.
check "the $(wc -l <<<"$first_files") installed files, no more and no fewer, after the update" \
    test "$(installed_files | grep -v -e Jürgen -e Ergebnis)" = "$first_files"
check_equal "the snapshot after the update" "$(sql "select count(*) from SICHERUNG where LFDNRI = '$snapshot'")" 1
check "MEKO/Ergebnis.txt after the update" test -f "$folder/MEKO/Ergebnis.txt"
check "Adressbuch/Jürgen Gast.vcf after the update" test -f "$folder/Adressbuch/Jürgen Gast.vcf"

# --- the uninstaller, as "Apps" starts it: it copies itself to %TEMP% and goes on there -

uninstaller=$(entry_value UninstallString | tr -d '"')
"$WINE" "$uninstaller" /S >>"$work/uninstaller.log" 2>&1
check "the uninstaller's copy ends" timeout "$TIMEOUT" wineserver -w
check "the uninstaller removes klw.exe" test ! -e "$folder/klw.exe"
check "the uninstaller removes the Qt DLLs and plugins" \
    test -z "$(find "$folder" -iname '*.dll' -o -name plugins -o -name qt.conf 2>/dev/null)"
check "the uninstaller removes itself" test ! -e "$folder/Deinstallieren.exe"
check "the uninstaller removes the Start menu entry" test ! -e "$shortcut"
check "the uninstaller removes the uninstall entry" test -z "$(uninstall_entry)"
check_equal "the snapshot after uninstalling" "$(sql "select count(*) from SICHERUNG where LFDNRI = '$snapshot'")" 1
check "MEKO/Ergebnis.txt after uninstalling" test -f "$folder/MEKO/Ergebnis.txt"
check "Adressbuch/Jürgen Gast.vcf after uninstalling" test -f "$folder/Adressbuch/Jürgen Gast.vcf"

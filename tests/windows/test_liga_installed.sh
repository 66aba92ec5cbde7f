#!/usr/bin/env bash
# KLW Liga as the league official meets it on Windows, in a fresh Wine prefix on a display
# of its own:
#   test_liga_installed.sh <KLW-Setup-version.exe>
# The installer brings klw-liga.exe and its Start menu entry; started from that entry it
# shows its window and no other; the installed klw-liga.exe makes a season from the
# installed database and reads in the report PDFs with a QR code that KLW wrote under Wine
# (the Windows test run's $KLW_WINDOWS_OUT/report-*.pdf) and a JPEG scan of one, made here as a scanner
# would: each gives a match record. Every check prints one line; the last line is
# "N passed, M failed". Then the season data go out to a team: exported by klw-liga.exe
# beside a copy of the installer, put into Saisondaten\ by it, and offered by KLW at its
# start from its own Start menu entry, shown and taken into its database.
set -uo pipefail
[ $# -eq 1 ] || { echo "usage: $0 <KLW-Setup-version.exe>" >&2; exit 2; }
[ -f "$1" ] || { echo "FAIL: no installer $1"; echo "0 passed, 1 failed"; exit 1; }
installer=$(realpath "$1")
for tool in Xvfb xdotool xwininfo import pdftoppm convert sqlite3 wineboot wineserver; do
    command -v "$tool" >/dev/null || { echo "$tool is missing" >&2; exit 2; }
done
WINE=$(command -v wine64 || echo /usr/lib/wine/wine64)
[ -x "$WINE" ] || { echo "wine64 is missing" >&2; exit 2; }

readonly TIMEOUT=${KLW_WINDOWS_TIMEOUT:-120}
readonly LIGA_WINDOW="^KLW Liga"
OUT=${KLW_WINDOWS_OUT:-$(mktemp -d /tmp/klw-liga-out.XXXXXX)}
mkdir -p "$OUT"
work=$(mktemp -d /tmp/klw-liga-installed.XXXXXX)
unset QT_QPA_PLATFORM QT_PLUGIN_PATH QT_QPA_PLATFORM_PLUGIN_PATH WINEPATH
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
source "$(dirname "$0")/lib.sh"

trap finish EXIT
trap "exit 1" INT TERM

start_display

"$WINE" wineboot -i >"$work/wineboot.log" 2>&1
timeout "$TIMEOUT" wineserver -w
need "a fresh Wine prefix" test -f "$WINEPREFIX/system.reg"
status=0
"$WINE" "$installer" /S >"$work/installer.log" 2>&1 || status=$?
need "the installer ends with status 0 (got $status)" test "$status" = 0

user_folder=$WINEPREFIX/drive_c/users/${USER:-$(id -un)}
folder=$user_folder/AppData/Local/Programs/KLW
shortcut="$user_folder/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/KLW Liga – Staffelleitung.lnk"
check "klw-liga.exe installed" test -f "$folder/klw-liga.exe"
check "the Start menu entry \"KLW Liga – Staffelleitung\"" test -f "$shortcut"

to_windows() { printf 'Z:%s' "${1//\//\\}"; }
liga() { "$WINE" "$folder/klw-liga.exe" "$@" 2>>"$work/liga.err" | tr -d '\r'; }
version=$(sed -n 's/^project(KLW VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")
check_equal "klw-liga.exe --version" "$(liga --version)" "KLW Liga $version"

# --- a season and the reports read in ------------------------------------------------------

mkdir -p "$work/eingang"
# The reports that carry a QR code: test_report_pdf left the code's text beside them.
reports=()
for qr in "$OUT"/report-*.qr; do
    [ -f "$qr" ] && reports+=("${qr%.qr}.pdf")
done
need "report PDFs with a QR code from the Windows test run in $OUT" test -f "${reports[0]:-}"
cp "${reports[@]}" "$work/eingang/"
# A scan: the first report's page at 150 dpi, turned a little, blurred, as a JPEG.
pdftoppm -r 150 -png -singlefile "${reports[0]}" "$work/page"
convert "$work/page.png" -background white -rotate 2 -blur 0x0.8 -quality 75 "$work/eingang/scan.jpg"

season=$(to_windows "$work/Saison.klwliga")
out=$(liga neu "$season" --stammdaten "$(to_windows "$folder/Datenbank/KLW.abs")" --saison 26/27)
check "a season made from the installed database${out:+ ($out)}" test -f "$work/Saison.klwliga"
liga einlesen "$season" "$(to_windows "$work/eingang")" >"$work/einlesen.txt"
cp "$work/einlesen.txt" "$OUT/liga-einlesen.txt"
for file in "$work"/eingang/*; do
    name=$(basename "$file")
    line=$(grep -F "$name" "$work/einlesen.txt" | head -1)
    # A record read from the code: taken, held for assignment to a fixture, or in conflict
    # with another; never "no code to read".
    check "$name read in: ${line#*: }" grep -qE ': (übernommen|Zuordnung offen|schon vorhanden|Widerspruch)' <<<"$line"
done

# --- the window, from the Start menu entry -------------------------------------------------

"$WINE" start /unix "$shortcut" >>"$work/program.log" 2>&1
main=$(wait_for visible_window "$LIGA_WINDOW")
need "the KLW Liga window appears within $TIMEOUT s" test -n "$main"
echo "window: $(xdotool getwindowname "$main")"
sleep 2
others=$(other_windows "$main")
check "no other window beside KLW Liga's${others:+: $(tr '\n' ' ' <<<"$others")}" test -z "$others"
import -window root "$OUT/liga-window.png" && echo "screenshot: $OUT/liga-window.png"

# --- the season data for the teams: beside the installer, offered by KLW -----------------

wineserver -k 2>/dev/null
timeout "$TIMEOUT" wineserver -w
# A member the official confirmed in this season.
sqlite3 "$work/Saison.klwliga" "insert into mitglied (passnummer, name, team_id) values ('99001', 'Nora Neu', (select id from team order by id limit 1))"
mkdir -p "$work/setup"
cp "$installer" "$work/setup/"
seasondata="$work/setup/MEKO Saison 26-27.klwsaison"
out=$(liga saisondaten "$season" "$(to_windows "$seasondata")")
check "season data exported${out:+ ($out)}" test -f "$seasondata"
status=0
"$WINE" "$work/setup/$(basename "$installer")" /S >>"$work/installer.log" 2>&1 || status=$?
check_equal "the installer beside season data: its exit status" "$status" 0
check "the installer put the season data into Saisondaten\\" test -f "$folder/Saisondaten/MEKO Saison 26-27.klwsaison"

klw_shortcut="$user_folder/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/KLW.lnk"
"$WINE" start /unix "$klw_shortcut" >>"$work/program.log" 2>&1
question=$(wait_for visible_window "^Bestätigung$")
check "KLW asks about the installed season data at its start" test -n "$question"
check "the sheet stands behind the question" test -n "$(visible_window "^Spielberichtsbogen des MEKO")"
import -window root "$OUT/season-data-question.png" && echo "screenshot: $OUT/season-data-question.png"
xdotool windowfocus --sync "$question" && xdotool key --delay 80 alt+j
preview=$(wait_for visible_window "^Saisondaten einlesen$")
check "KLW shows what the season data change" test -n "$preview"
sleep 1
import -window root "$OUT/season-data-preview.png" && echo "screenshot: $OUT/season-data-preview.png"
xdotool windowfocus --sync "$preview" && xdotool key --delay 80 Return
taken=$(wait_for visible_window "^Information")
check "KLW says the season data are taken" test -n "$taken"
xdotool windowfocus --sync "$taken" && xdotool key --delay 80 Return
check_equal "the confirmed member in KLW's database" \
    "$(sqlite3 "$folder/Datenbank/KLW.abs" "select NAME from Mitglied where PASSNR = '99001'")" "Nora Neu"

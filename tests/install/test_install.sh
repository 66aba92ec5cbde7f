#!/usr/bin/env bash
# What `cmake --install` puts down, and how the launcher gives each user a program folder
# of their own. The launcher is run against a stand-in program that reports how it was
# started, so that no window is needed.
# Usage: test_install.sh <build folder>
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/usr
. "$(dirname "$0")/check.sh"
same() { [ "$1" = "$2" ] || { echo "      expected: $2"; echo "      got:      $1"; return 1; }; }
missing() { [ ! -e "$1" ]; }

cmake --install "$build" --prefix "$prefix" >/dev/null

# --- the installed tree ------------------------------------------------------------------
while read -r kind path; do
    check "installed: $path" test "$kind" "$prefix/$path"
done <<'TREE'
-x bin/klw
-x libexec/klw/klw
-f share/klw/Datenbank/KLW.abs
-d share/klw/MEKO
-d share/klw/Adressbuch
-f share/applications/de.meko_dart.klw.desktop
-x bin/klw-liga
-f share/applications/de.meko_dart.klw.liga.desktop
-f share/man/man1/klw-liga.1.gz
-f share/icons/hicolor/scalable/apps/klw.svg
-f share/icons/hicolor/16x16/apps/klw.png
-f share/icons/hicolor/256x256/apps/klw.png
-f share/metainfo/de.meko_dart.klw.metainfo.xml
-f share/man/man1/klw.1.gz
-f share/doc/klw/copyright
-f share/doc/klw/changelog.Debian.gz
TREE
check "nothing installed is writable by every user" \
    same "$(find "$prefix" -perm -o+w ! -type l)" ""
shipped_db=$prefix/share/klw/Datenbank/KLW.abs
check "the shipped database is sound" same "$(sqlite3 "$shipped_db" 'pragma integrity_check')" "ok"
check "the shipped database holds no snapshot" same "$(sqlite3 "$shipped_db" 'select count(*) from SICHERUNG')" "0"
check "the shipped database holds the leagues" test "$(sqlite3 "$shipped_db" 'select count(*) from LIGA')" -gt 0

for desktop in "$prefix"/share/applications/de.meko_dart.klw.desktop \
               "$prefix"/share/applications/de.meko_dart.klw.liga.desktop; do
    entry=$(basename "$desktop")
    check "$entry is valid" desktop-file-validate "$desktop"
    check "$entry starts an installed program" \
        test -x "$prefix/bin/$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")"
    check "$entry's icon is installed" \
        test -f "$prefix/share/icons/hicolor/scalable/apps/$(sed -n 's/^Icon=//p' "$desktop").svg"
done
check "the league office's menu entry is named for the official" \
    same "$(sed -n 's/^Name=//p' "$prefix/share/applications/de.meko_dart.klw.liga.desktop")" "KLW Liga – Staffelleitung"

# --- --help and --version, from the installed program, without a program folder ---------
# No QT_QPA_PLATFORM and no display: both answer in a terminal without a window system.
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
for option in --version -v --help -h; do
    home=$work/asks$option
    status=0
    out=$(env -i PATH=/usr/bin:/bin HOME="$home" "$prefix/bin/klw" --maildatei "$option" 2>"$work/err" </dev/null) ||
        status=$?
    check "klw $option ends well" same "$status $(cat "$work/err")" "0 "
    case $option in
    -v | --version) check "klw $option prints the version" same "$out" "KLW $version" ;;
    *)
        check "klw $option names the command klw" same "$(echo "$out" | head -n 1)" "Aufruf: klw [Optionen]"
        check "klw $option is German" same "$(echo "$out" | grep -c -e '^Optionen:$' -e 'Zeigt Hilfe zu den Kommandozeilenoptionen an.' -e 'Zeigt Versionsinformation an.')" "3"
        check "klw $option has no English line" same "$(echo "$out" | grep -e Usage -e Options -e Displays)" ""
        ;;
    esac
    check "klw $option makes no program folder" missing "$home"
done

# --- the launcher, with a stand-in program -----------------------------------------------
stand_in() { # generation
    printf '#!/bin/sh\necho "program %s from $0 with $*"\n' "$1" >"$prefix/libexec/klw/klw"
    chmod 755 "$prefix/libexec/klw/klw"
}
launch() { # HOME, XDG_DATA_HOME or "-", arguments...
    local home=$1 xdg=$2
    shift 2
    if [ "$xdg" = "-" ]; then
        env -i PATH=/usr/bin:/bin HOME="$home" "$prefix/bin/klw" "$@" </dev/null
    else
        env -i PATH=/usr/bin:/bin HOME="$home" XDG_DATA_HOME="$xdg" "$prefix/bin/klw" "$@" </dev/null
    fi
}
stand_in 1

# Where the program folder lies: XDG_DATA_HOME when it is an absolute path, else ~/.local/share.
while read -r name xdg folder; do
    [ "$xdg" = '""' ] && xdg=
    home=$work/$name
    folder=${folder//@HOME@/$home}
    check "$name: first start runs the program from $folder" \
        same "$(launch "$home" "${xdg//@HOME@/$home}" -x 'a b')" "program 1 from $folder/klw with -x a b"
    check "$name: first start gives a fresh database" cmp -s "$folder/Datenbank/KLW.abs" "$shipped_db"
    check "$name: first start gives MEKO/" test -d "$folder/MEKO"
    check "$name: first start gives an empty Adressbuch/" same "$(ls -A "$folder/Adressbuch" 2>&1)" ""
    check "$name: the folder is the user's alone" same "$(stat -c %a "$folder")" "700"
    check "$name: no half-made folder is left" same "$(ls -d "$(dirname "$folder")"/klw.new.* 2>/dev/null)" ""
done <<'PLACES'
default - @HOME@/.local/share/klw
xdg_absolute @HOME@/data @HOME@/data/klw
xdg_relative data @HOME@/.local/share/klw
xdg_empty "" @HOME@/.local/share/klw
PLACES

home=$work/later
folder=$home/.local/share/klw
launch "$home" - >/dev/null
sqlite3 "$folder/Datenbank/KLW.abs" 'pragma user_version = 7'
check "a later start keeps the user's database" \
    same "$(launch "$home" - >/dev/null && sqlite3 "$folder/Datenbank/KLW.abs" 'pragma user_version')" "7"
stand_in 2
check "a start after an update runs the updated program" \
    same "$(launch "$home" -)" "program 2 from $folder/klw with "
check "an update keeps the user's database" same "$(sqlite3 "$folder/Datenbank/KLW.abs" 'pragma user_version')" "7"
rm -r "$folder/MEKO" "$folder/Datenbank/KLW.abs"
printf 'BEGIN:VCARD\r\nFN:Elke\r\nEND:VCARD\r\n' >"$folder/Adressbuch/Kontakte.vcf"
launch "$home" - >/dev/null
check "a missing shipped folder is made again" test -d "$folder/MEKO"
check "the user's address book is kept" grep -q "FN:Elke" "$folder/Adressbuch/Kontakte.vcf"
rm -r "$folder/Adressbuch"
launch "$home" - >/dev/null
check "a missing Adressbuch/ is made again" test -d "$folder/Adressbuch"
check "a missing database is not silently replaced" missing "$folder/Datenbank/KLW.abs"

# Season data put beside the shipped folder's database are offered to the program at every
# start (it asks only about one newer than the last it read); they are not copied.
cp "$shipped_db" "$prefix/share/klw/MEKO Saison 26-27.klwsaison"
home=$work/season
folder=$home/.local/share/klw
check "season data of the installation are offered at the first start" \
    same "$(launch "$home" - -x)" "program 2 from $folder/klw with --saisondaten-angebot $prefix/bin/../share/klw/MEKO Saison 26-27.klwsaison -x"
check "season data are not copied into the program folder" same "$(ls "$folder" | grep -c klwsaison)" "0"
check "season data of the installation are offered at a later start" \
    same "$(launch "$home" -)" "program 2 from $folder/klw with --saisondaten-angebot $prefix/bin/../share/klw/MEKO Saison 26-27.klwsaison"
rm "$prefix/share/klw/MEKO Saison 26-27.klwsaison"

home=$work/together
launch "$home" - >"$work/first.out" &
launch "$home" - >"$work/second.out" &
wait
check "two first starts at once both start the program" \
    same "$(cat "$work/first.out" "$work/second.out")" "program 2 from $home/.local/share/klw/klw with 
program 2 from $home/.local/share/klw/klw with "
check "two first starts at once leave one sound folder" \
    same "$(cd "$home/.local/share" && ls -A)" "klw"

# Faults are reported and the program is not started.
touch "$work/a-file"
mkdir "$work/taken" && touch "$work/taken/klw"
while read -r name home xdg; do
    [ "$home" = '""' ] && home=
    status=0
    out=$(launch "$home" "$xdg" 2>"$work/err") || status=$?
    check "$name: the launcher fails" test "$status" -ne 0
    check "$name: the program is not started" same "$out" ""
    check "$name: the launcher says why" grep -q "^klw: " "$work/err"
done <<FAULTS
data_home_is_a_file $work/nohome $work/a-file/data
folder_is_a_file $work/nohome2 $work/taken
no_home "" -
FAULTS

# A program folder that is not the user's own, or that others may write, is refused: the
# launcher would start as this user whatever another user put there.
refused() { # name, words the message holds, command...
    local name=$1 words=$2
    shift 2
    status=0
    out=$("$@" 2>"$work/err") || status=$?
    check "$name: the launcher refuses" test "$status" -ne 0
    check "$name: the program is not started" same "$out" ""
    check "$name: the launcher says why, in German" grep -q "^klw: .*$words" "$work/err"
}
home=$work/foreign
mkdir -p "$home/.local/share/klw"
chown 65534:65534 "$home/.local/share/klw"
refused "a folder of another user" "gehört nicht Ihnen" launch "$home" -
check "a folder of another user: nothing is written into it" same "$(ls -A "$home/.local/share/klw")" ""
for mode in 770 720 702 777 1777; do
    home=$work/open$mode
    launch "$home" - >/dev/null
    chmod "$mode" "$home/.local/share/klw"
    refused "a folder of mode $mode" "dürfen auch andere Benutzer" launch "$home" -
done
home=$work/readable
launch "$home" - >/dev/null
chmod 755 "$home/.local/share/klw"
check "a folder others may read but not write is used" \
    same "$(launch "$home" -)" "program 2 from $home/.local/share/klw/klw with "

# The same for an ordinary user (nobody), for whom root made klw/ in a data folder that
# everybody may write, and that user's own first start.
if [ "$(id -u)" -eq 0 ]; then
    chmod 755 "$work"
    as_nobody() { # XDG_DATA_HOME
        setpriv --reuid=65534 --regid=65534 --clear-groups \
            env -i PATH=/usr/bin:/bin HOME=/nonexistent XDG_DATA_HOME="$1" "$prefix/bin/klw" </dev/null
    }
    shared=$work/shared
    mkdir -m 1777 "$shared"
    mkdir "$shared/klw"
    refused "a folder that root made, for nobody" "gehört nicht Ihnen" as_nobody "$shared"
    own=$work/nobody-data
    mkdir "$own"
    chown 65534:65534 "$own"
    check "nobody's own first start runs the program" same "$(as_nobody "$own")" "program 2 from $own/klw/klw with "
    check "nobody's own folder is nobody's" same "$(stat -c '%u %a' "$own/klw")" "65534 700"
else
    echo "skip  the launcher as an ordinary user (the test does not run as root)"
fi

# A program folder on a file system that may not run programs (mounted noexec) is said in
# German, with the way to another folder, before anything is made there.
if [ "$(id -u)" -eq 0 ]; then
    noexec=$work/noexec
    mkdir "$noexec"
    mount -t tmpfs -o noexec,size=8m klw-noexec "$noexec"
    trap 'umount "$noexec" 2>/dev/null || true; rm -rf "$work"' EXIT
    mkdir -p "$noexec/earlier/klw" && chmod 700 "$noexec/earlier/klw"
    while read -r name xdg; do
        before=$(cd "$noexec" && find . | sort)
        status=0
        out=$(launch "$work/noexec-home" "$xdg" 2>"$work/err") || status=$?
        check "noexec, $name: the launcher fails" test "$status" -eq 1
        check "noexec, $name: the program is not started" same "$out" ""
        check "noexec, $name: the launcher says why, in German" \
            grep -q "^klw: Der Programmordner $xdg/klw liegt auf einem Dateisystem, auf dem keine Programme laufen dürfen (eingehängt mit noexec: $noexec)" "$work/err"
        check "noexec, $name: the launcher says how to choose another folder" \
            grep -q "XDG_DATA_HOME=/anderer/ordner klw$" "$work/err"
        check "noexec, $name: nothing is made there" same "$(cd "$noexec" && find . | sort)" "$before"
    done <<NOEXEC
first_start $noexec
below_the_mount $noexec/data/share
folder_made_before $noexec/earlier
NOEXEC
    check "noexec: the advice works" \
        same "$(launch "$work/noexec-home" "$work/elsewhere")" "program 2 from $work/elsewhere/klw/klw with "
    umount "$noexec"
else
    echo "skip  a program folder on a noexec file system (the test does not run as root)"
fi

chmod 644 "$prefix/libexec/klw/klw"
status=0
launch "$work/broken" - >/dev/null 2>"$work/err" || status=$?
check "a broken installation is reported" test "$status" -ne 0 -a -s "$work/err"

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed"; exit 1; }

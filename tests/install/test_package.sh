#!/usr/bin/env bash
# The Debian package as Debian's tools judge it: cpack builds it from the build folder,
# lintian (every tag, pedantic ones too) must find nothing, the AppStream metainfo and the
# menu entry must validate, and what lintian does not look at is checked here: the long
# description as apt shows it, the manual page against the program's --help, the icons.
# Usage: test_package.sh <build folder>
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/check.sh"
empty() { [ -z "$1" ] || { echo "$1" | sed 's/^/      /'; return 1; }; }

# Its own package folder, so that another cpack on the same build does not meet this one.
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; echo "FAIL  cpack"; exit 1; }
deb=$(echo "$work"/out/klw_*.deb)
[ -f "$deb" ] || { echo "FAIL  cpack made no klw_*.deb"; exit 1; }
echo "      $(basename "$deb")"

# Overrides that no longer match are reported too (unused-override), so none goes stale.
check "lintian finds nothing, pedantic and info tags included" \
    empty "$(lintian -I -E --pedantic --show-overrides "$deb" 2>/dev/null | grep -v '^N: \|^O: ' || true)"

tree=$work/tree
dpkg-deb -x "$deb" "$tree"
id=de.meko_dart.klw
metainfo=$tree/usr/share/metainfo/$id.metainfo.xml
# --no-net: the project's web address is not reachable from the build machine.
check "appstreamcli accepts the metainfo" appstreamcli validate --no-net --pedantic "$metainfo"
check "the metainfo starts the menu entry" \
    test -f "$tree/usr/share/applications/$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")"
check "the menu entry is valid" desktop-file-validate "$tree/usr/share/applications/$id.desktop"

version=$(dpkg-deb -f "$deb" Version)
check "the changelog's entry is the package's version" \
    test "$(zcat "$tree/usr/share/doc/klw/changelog.Debian.gz" | head -1)" = "klw ($version) unstable; urgency=medium"
check "the metainfo's release is the program's version" \
    grep -q "<release version=\"${version%-*}\" " "$metainfo"

# apt shows a continuation line indented by one blank; two blanks make it a line shown as is.
check "the long description is wrapped text" \
    empty "$(dpkg-deb -f "$deb" Description | sed 1d | grep -v '^ [^ ]' || true)"

manual=$tree/usr/share/man/man1/klw.1.gz
check "the manual page renders without warnings" \
    empty "$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$manual" 2>&1 >/dev/null)"
options=$(QT_QPA_PLATFORM=offscreen "$build/bin/klw" --help 2>/dev/null | grep -o -- '--[a-z][a-z-]*' | sort -u)
check "the program's --help names options" test -n "$options"
page=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$manual" 2>/dev/null)
for option in $options; do
    check "the manual page explains $option" grep -qE -- "^ +(-[a-zA-Z], )?$option( |$)" <<<"$page"
done

for size in 16 24 32 48 64 128 256; do
    icon=$tree/usr/share/icons/hicolor/${size}x$size/apps/klw.png
    check "icon ${size}x$size" grep -q "PNG image data, $size x $size," <<<"$(file -b "$icon")"
done
check "no icon carries a time (tIME)" empty "$(grep -l tIME "$tree"/usr/share/icons/hicolor/*/apps/klw.png || true)"

[ $failures -eq 0 ] && echo "all package checks passed" || echo "$failures package checks failed"
[ $failures -eq 0 ]

#!/usr/bin/env bash
# Builds the package twice from the checkout's last commit, in two fresh checkouts with
# different file times and folders, and compares the two packages byte for byte. On a
# difference it names the members that differ.
# Usage: test_reproducible.sh <source folder>
set -euo pipefail
source=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
commit=$(git -C "$source" rev-parse HEAD)
echo "building $commit twice"

build() { # name, extra tar options
    local checkout=$work/$1/klw
    mkdir -p "$checkout"
    # The first checkout keeps the commit's file times, the second gets the time of now.
    git -C "$source" archive "$commit" | tar -x -C "$checkout" $2
    (cd "$checkout" && SOURCE_DATE_EPOCH=$(git -C "$source" log -1 --format=%ct "$commit") \
        bash scripts/build.sh -DKLW_BUILD_TESTS=OFF -DKLW_BUILD_BENCHMARKS=OFF >"$work/$1.log" 2>&1 &&
        cd build && cpack -G DEB >>"$work/$1.log" 2>&1) || { tail -n 30 "$work/$1.log"; exit 1; }
    ls "$checkout"/build/klw_*.deb
}
one=$(build one "")
sleep 1
two=$(build two "-m")
echo "$(basename "$one"): $(stat -c %s "$one") bytes"

if cmp "$one" "$two"; then
    echo "ok    the two packages are the same, byte for byte"
    exit 0
fi

echo "FAIL  the two packages differ"
unpack() { # package, folder
    mkdir -p "$2"
    (cd "$2" && ar x "$1" && for t in control.tar.* data.tar.*; do
        mkdir "${t%%.*}" && tar -xf "$t" -C "${t%%.*}"
        tar -tvf "$t" --full-time >"${t%%.*}.list"
    done)
}
unpack "$one" "$work/a"
unpack "$two" "$work/b"
(cd "$work/a" && find . -type f | sort) | while read -r member; do
    cmp -s "$work/a/$member" "$work/b/$member" || echo "      differs: $member"
done
diff "$work/a/data.list" "$work/b/data.list" | head -n 20 || true
exit 1

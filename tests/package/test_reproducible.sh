#!/usr/bin/env bash
# Builds the package twice from the checkout's last commit, in two fresh clones made at
# different times in different folders, and compares the two packages byte for byte: once
# with SOURCE_DATE_EPOCH unset (the build takes the commit's time) and once with it set to
# the commit's time. On a difference it names the members that differ.
# Usage: test_reproducible.sh <source folder>
set -euo pipefail
source=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
commit=$(git -C "$source" rev-parse HEAD)
epoch=$(git -C "$source" log -1 --format=%ct "$commit")
echo "building $commit twice"

build() { # name, SOURCE_DATE_EPOCH or "" for none
    local checkout=$work/$1/klw
    git clone -q --no-checkout "$source" "$checkout"
    git -C "$checkout" checkout -q "$commit"
    (
        cd "$checkout"
        if [ -n "$2" ]; then export SOURCE_DATE_EPOCH=$2; else unset SOURCE_DATE_EPOCH; fi
        bash scripts/build.sh -DKLW_BUILD_TESTS=OFF -DKLW_BUILD_BENCHMARKS=OFF && cd build && cpack -G DEB
    ) >"$work/$1.log" 2>&1 || { tail -n 30 "$work/$1.log" >&2; exit 1; }
    ls "$checkout"/build/klw_*.deb
}
one=$(build one "")
two=$(build two "$epoch")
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

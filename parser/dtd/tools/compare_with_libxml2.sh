#!/bin/bash
# Reads every DTD under a folder (default /usr/share/xml) with libxml2 (XML catalogs, no
# network) and with bv-dtd-tables, and prints one line per DTD: the elements and
# attributes each reader saw, and whether they agree (names, and attribute defaults).
#   parser/dtd/tools/compare_with_libxml2.sh BUILD_DIR [FOLDER]
set -u -o pipefail
build=${1:?usage: $0 BUILD_DIR [FOLDER]}
folder=${2:-/usr/share/xml}
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cc -O1 -o "$tmp/lx" "$here/libxml2_dtd_tables.c" $(pkg-config --cflags --libs libxml-2.0) || exit 2
ours="$build/bin/bv-dtd-tables"
[ -x "$ours" ] || { echo "build bv-dtd-tables first" >&2; exit 2; }
printf '%-90s %9s %9s  %s\n' DTD libxml2 ours result
find "$folder" -name '*.dtd' | sort | while read -r dtd; do
    if "$tmp/lx" "$dtd" 2>"$tmp/lx.err" | LC_ALL=C sort >"$tmp/lx.out"; then lxok=1; else lxok=0; fi
    if timeout 120 "$ours" "$dtd" 2>"$tmp/bv.err" | LC_ALL=C sort >"$tmp/bv.out"; then bvok=1; else bvok=0; fi
    count() { printf '%s/%s' "$(grep -c '^E ' "$1")" "$(grep -c '^A ' "$1")"; }
    lxn=$(count "$tmp/lx.out"); bvn=$(count "$tmp/bv.out")
    if [ $lxok = 0 ] && [ $bvok = 0 ]; then
        result="both refuse: $(grep -m1 -v '^warning' "$tmp/bv.err" | head -c 100)"
        lxn=refused; bvn=refused
    elif [ $lxok = 0 ]; then result="libxml2 refuses, ours reads"; lxn=refused
    elif [ $bvok = 0 ]; then result="OURS REFUSES: $(tr '\n' ' ' <"$tmp/bv.err" | head -c 160)"; bvn=refused
    elif cmp -s "$tmp/lx.out" "$tmp/bv.out"; then result=same
    else
        cut -d' ' -f1-3 "$tmp/lx.out" | LC_ALL=C sort -u >"$tmp/lx.names"
        cut -d' ' -f1-3 "$tmp/bv.out" | LC_ALL=C sort -u >"$tmp/bv.names"
        if cmp -s "$tmp/lx.names" "$tmp/bv.names"; then
            result="same names, defaults differ: $(diff "$tmp/lx.out" "$tmp/bv.out" | grep '^[<>]' | head -2 | tr '\n' ' ' | head -c 160)"
        else
            result="DIFFERS: $(diff "$tmp/lx.names" "$tmp/bv.names" | grep '^[<>]' | head -3 | tr '\n' ' ' | head -c 160)"
        fi
    fi
    printf '%-90s %9s %9s  %s\n' "$dtd" "$lxn" "$bvn" "$result"
done

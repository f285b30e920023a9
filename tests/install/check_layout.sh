#!/bin/sh
# check_layout.sh ROOT APP_ID DATADIR MANDIR BINARY: every installed file
# where the desktop and man(1) look for it. ROOT is DESTDIR plus the prefix;
# BINARY is the path of the executable below ROOT, or "-" when the build has
# no game executable.
set -u
root=$1 id=$2 datadir=$3 mandir=$4 binary=$5
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A PNG's width and height, from its IHDR chunk (bytes 16..23, big-endian).
png_size() {
    od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }'
}
png_signature() { od -An -tx1 -N8 "$1" | tr -d ' \n'; }

if [ "$binary" != "-" ]; then
    [ -f "$root/$binary" ] && [ -x "$root/$binary" ] || fail "$binary is missing or not executable"
fi

entry="$root/$datadir/applications/$id.desktop"
if [ -f "$entry" ]; then
    grep -qx "Icon=$id" "$entry" || fail "the desktop entry does not name the icon $id"
    grep -qx "Categories=Game;ArcadeGame;" "$entry" || fail "the desktop entry lacks Categories=Game;ArcadeGame;"
    if [ "$binary" != "-" ]; then
        grep -qx "Exec=$(basename "$binary")" "$entry" || fail "the desktop entry does not start $(basename "$binary")"
    fi
else
    fail "$datadir/applications/$id.desktop is missing"
fi

metainfo="$root/$datadir/metainfo/$id.metainfo.xml"
if [ -f "$metainfo" ]; then
    grep -q "<id>$id</id>" "$metainfo" || fail "the metadata's id is not $id"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
        fail "the metadata does not launch $id.desktop"
else
    fail "$datadir/metainfo/$id.metainfo.xml is missing"
fi

for size in 16 32 48 64 128 256; do
    icon="$root/$datadir/icons/hicolor/${size}x${size}/apps/$id.png"
    if [ ! -f "$icon" ]; then
        fail "the ${size} px icon is missing"
        continue
    fi
    [ "$(png_signature "$icon")" = "89504e470d0a1a0a" ] || fail "the ${size} px icon is not a PNG file"
    got=$(png_size "$icon")
    [ "$got" = "${size}x${size}" ] || fail "the ${size} px icon is $got"
done

page="$root/$mandir/man6/plumora.6"
if [ -f "$page" ]; then
    grep -q '^\.TH PLUMORA 6 ' "$page" || fail "man6/plumora.6 is not the page plumora(6)"
else
    fail "$mandir/man6/plumora.6 is missing"
fi

# Nothing of the game outside bin/, the desktop's data folders and its manual
# page: no tools, tests, benchmarks or headers.
stray=$(cd "$root" && find . -type f | grep -v -e "^\./$datadir/applications/" -e "^\./$datadir/metainfo/" \
    -e "^\./$datadir/icons/hicolor/" -e "^\./$mandir/man6/plumora\.6\$" ${binary:+-e "^\./$binary\$"} || true)
[ -z "$stray" ] || fail "files outside the expected places: $stray"

[ "$failures" -eq 0 ] && echo "OK: the installed layout is complete"
[ "$failures" -eq 0 ]

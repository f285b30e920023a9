#!/bin/sh
# check_versions.sh CMAKELISTS CHANGELOG METAINFO MANPAGE: the version in the
# top-level project() call is the one the Debian changelog's newest entry
# packages (its upstream part), the metadata's newest release and the manual
# page's title line name. A version that cannot be read counts as a mismatch.
set -u
cmakelists=$1 changelog=$2 metainfo=$3 manpage=$4
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# project(Plumora VERSION 1.2.1 LANGUAGES ...), possibly over several lines.
project=$(tr '\n' ' ' <"$cmakelists" | sed -nE 's/.*project\([[:space:]]*[A-Za-z0-9_]+[[:space:]]+VERSION[[:space:]]+([0-9][0-9.]*).*/\1/p')
[ -n "$project" ] || { echo "FAIL: no project(... VERSION ...) in $cmakelists"; exit 1; }

# "plumora (1:1.2.1-1) unstable; urgency=medium": without epoch and revision.
packaged=$(sed -nE '1s/^[a-z0-9.+-]+ \(([0-9]+:)?([^)]*)-[^-)]+\).*/\2/p' "$changelog")
# AppStream lists the newest release first.
released=$(sed -nE 's/.*<release[^>]* version="([^"]*)".*/\1/p' "$metainfo" | head -n1)
# .TH PLUMORA 6 DATE "Plumora 1.2.1" "Games"
paged=$(sed -nE 's/^\.TH [^ ]+ [0-9] [^ ]+ "Plumora ([^"]*)".*/\1/p' "$manpage")

for pair in "debian/changelog:$packaged" "the metadata's release:$released" "the manual page:$paged"; do
    where=${pair%%:*} version=${pair#*:}
    [ "$version" = "$project" ] || fail "$where says '${version}', the project is $project"
done

[ "$failures" -eq 0 ] && echo "OK: every version is $project"
[ "$failures" -eq 0 ]

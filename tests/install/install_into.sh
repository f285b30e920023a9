#!/bin/sh
# install_into.sh CMAKE BUILD_DIR DESTDIR PREFIX: a fresh install of the
# game's component into DESTDIR, as a distribution package build does it.
set -eu
cmake=$1 build=$2 destdir=$3 prefix=$4
rm -rf "$destdir"
DESTDIR="$destdir" "$cmake" --install "$build" --prefix "$prefix" --component plumora

#!/usr/bin/env bash
# Builds the asset generator with another compiler, clang++ or em++ (the
# browser build's, its program run under node), runs it, and fails unless
# every file it writes has the SHA-256 of the file the build's own generator
# wrote. The pictures and sounds must not depend on the compiler or on its C
# library. Exits 77, the test's SKIP_RETURN_CODE, when that compiler (or
# node) is not installed.
#
#   generator_across_compilers.sh clang|emscripten WORK REFERENCE_DIR REFERENCE_CPP FONT FLAGS SOURCE...
#
# REFERENCE_DIR holds the build's generated files and REFERENCE_CPP is the C++
# source it wrote with --cpp; FONT is the face given with --font (none when
# empty); FLAGS are the compiler options, separated by "|". The compiled
# generator is kept in WORK and built again only when the compiler, the
# options or a source or header changed.
set -euo pipefail

skip=77
[[ $# -ge 7 ]] || { echo "usage: $0 clang|emscripten WORK REFERENCE_DIR REFERENCE_CPP FONT FLAGS SOURCE..." >&2; exit 2; }
kind=$1 work=$2 reference_dir=$3 reference_cpp=$4 font=$5 flags=$6
shift 6
sources=("$@")

IFS='|' read -r -a options <<<"$flags"
compile_options=()
for option in "${options[@]}"; do
    if [[ -n $option ]]; then compile_options+=("$option"); fi
done

case $kind in
    clang)
        compiler=$(command -v clang++ || true)
        [[ -n $compiler ]] || { echo "clang++ is not installed: skipped"; exit $skip; }
        program=$work/plumora-assetgen
        run=("$program")
        ;;
    emscripten)
        compiler=$(command -v em++ || true)
        node=$(command -v node || command -v nodejs || true)
        [[ -n $compiler ]] || { echo "em++ is not installed: skipped"; exit $skip; }
        [[ -n $node ]] || { echo "node is not installed: skipped"; exit $skip; }
        # Debian keeps the JavaScript modules em++ runs (acorn) where only
        # its own node looks by itself.
        export NODE_PATH=/usr/share/nodejs:/usr/lib/nodejs${NODE_PATH:+:$NODE_PATH}
        program=$work/plumora-assetgen.js
        # The real file system under node, the code inside the one .js file
        # (no fetch of a .wasm beside it), and room for the pictures.
        compile_options+=(-sNODERAWFS=1 -sSINGLE_FILE=1 -sALLOW_MEMORY_GROWTH=1)
        run=("$node" "$program")
        ;;
    *)
        echo "unknown compiler kind: $kind" >&2
        exit 2
        ;;
esac

mkdir -p "$work"

# What the program is built from: the compiler, its options, and every source
# and header of the generator's folders.
build_key() {
    "$compiler" --version 2>&1
    printf '%s\n' "${compile_options[@]}"
    local -A folders=()
    local source
    for source in "${sources[@]}"; do folders[$(dirname "$source")]=1; done
    sha256sum "${sources[@]}"
    local folder
    for folder in "${!folders[@]}"; do
        find "$folder" -maxdepth 1 -name '*.h' -print0 | sort -z | xargs -0 -r sha256sum
    done | sort
}
key=$(build_key | sha256sum | cut -d' ' -f1)
if [[ ! -f $program || ! -f $work/build.key || $(<"$work/build.key") != "$key" ]]; then
    rm -f "$program" "$work/build.key"
    echo "building the generator with $compiler"
    if ! "$compiler" "${compile_options[@]}" -o "$program" "${sources[@]}" >"$work/build.log" 2>&1; then
        tail -n 40 "$work/build.log"
        echo "FAILED: $compiler could not build the generator (whole log: $work/build.log)"
        exit 1
    fi
    echo "$key" >"$work/build.key"
fi

out=$work/files
rm -rf "$out"
mkdir -p "$out"
arguments=("$out")
if [[ -n $font ]]; then arguments+=(--font "$font"); fi
arguments+=(--cpp "$out/embedded.cpp")
if ! "${run[@]}" "${arguments[@]}" >"$work/run.log" 2>&1; then
    tail -c 4000 "$work/run.log"
    echo
    echo "FAILED: the generator built with $compiler did not run through"
    exit 1
fi

# Every file against the build's own. The embedded source lists every file
# with its bytes, so with it equal the two wrote the same set of files.
mapfile -t written < <(cd "$out" && find . -maxdepth 1 -type f -printf '%f\n' | LC_ALL=C sort)
if [[ ${#written[@]} -lt 2 || ! -f $out/embedded.cpp ]]; then
    echo "FAILED: the generator built with $compiler wrote only: ${written[*]}"
    exit 1
fi
differing=0
for name in "${written[@]}"; do
    if [[ $name == embedded.cpp ]]; then reference=$reference_cpp; else reference=$reference_dir/$name; fi
    mine=$(sha256sum "$out/$name" | cut -d' ' -f1)
    if [[ ! -f $reference ]]; then
        printf '%-20s %s  the build wrote no such file\n' "$name" "$mine"
        differing=$((differing + 1))
        continue
    fi
    theirs=$(sha256sum "$reference" | cut -d' ' -f1)
    if [[ $mine == "$theirs" ]]; then
        printf '%-20s %s  same\n' "$name" "$mine"
    else
        printf '%-20s %s  DIFFERS from the build'"'"'s %s\n' "$name" "$mine" "$theirs"
        differing=$((differing + 1))
    fi
done
if ((differing > 0)); then
    echo "FAILED: $differing of ${#written[@]} files differ from what the build's generator wrote"
    exit 1
fi
echo "all ${#written[@]} files the same as the build's, built with $compiler"

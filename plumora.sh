#!/usr/bin/env bash
# Sets up what the game needs, builds it in build/, then plays it or runs
# the whole test suite:
#   ./plumora.sh play    install what is missing, build, start the game
#   ./plumora.sh test    install what is missing, build, run every test,
#                        then run them all again in a sanitizer build
# As root, missing Debian packages are installed with apt-get; as another
# user the script prints the apt-get line to run and stops.
set -euo pipefail

cd "$(dirname "$0")"

usage() {
    echo "usage: $0 play|test" >&2
    exit 2
}

[[ $# -eq 1 ]] || usage
verb=$1
[[ $verb == play || $verb == test ]] || usage

# Everything the build and the tests use, as Debian 12 names it.
packages=(
    cmake g++ ninja-build pkg-config   # the build
    qt6-base-dev libgl-dev             # Qt 6 Widgets (its CMake files need the OpenGL headers)
    libsdl2-dev libsdl2-mixer-dev      # sound and joystick
    libasound2-dev                     # the sound library's error hook
    libgtest-dev libgmock-dev          # the tests
    libbenchmark-dev                   # the benchmarks
    fonts-dejavu-core                  # the menus' face
    fonts-dejavu-extra                 # the dialogs' face, DejaVu Sans Condensed
    locales                            # the Turkish locale of the name lookup tests
    desktop-file-utils appstream       # validators for the desktop entry and metadata
)

missing_packages() {
    local package
    for package in "${packages[@]}"; do
        dpkg -s "$package" 2>/dev/null | grep -q '^Status: install ok installed' || echo "$package"
    done
}

install_missing() {
    if ! command -v dpkg >/dev/null 2>&1; then
        echo "plumora: not a Debian system; make sure these are installed: ${packages[*]}" >&2
        return
    fi
    local missing
    mapfile -t missing < <(missing_packages)
    [[ ${#missing[@]} -eq 0 ]] && return
    if [[ $(id -u) -eq 0 ]]; then
        echo "plumora: installing ${missing[*]}"
        apt-get update
        DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
    else
        echo "plumora: these packages are missing; install them with" >&2
        echo "  sudo apt-get install ${missing[*]}" >&2
        echo "then run $0 $verb again." >&2
        exit 1
    fi
}

# At most 8 parallel jobs: the machine may be shared.
jobs=$(nproc 2>/dev/null || echo 2)
(( jobs > 8 )) && jobs=8

build() {
    local configure=(cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo)
    # A build folder keeps the generator it was made with.
    if [[ ! -f build/CMakeCache.txt ]]; then
        if command -v ninja >/dev/null 2>&1; then configure+=(-G Ninja); else configure+=(-G "Unix Makefiles"); fi
    fi
    "${configure[@]}"
    cmake --build build -j "$jobs" "$@"
}

install_missing
case $verb in
    play)
        build --target plumora
        exec build/src/shell/plumora
        ;;
    test)
        build
        export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
        ctest --test-dir build --output-on-failure -j "$jobs"
        # The whole suite once more, built with AddressSanitizer and
        # UndefinedBehaviorSanitizer (preset "asan", folder build-asan/).
        cmake --preset asan
        cmake --build --preset asan -j "$jobs"
        exec ctest --preset asan -j "$jobs"
        ;;
esac

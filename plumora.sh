#!/usr/bin/env bash
# Sets up what the game needs, builds it in build/, then plays it or runs
# the whole test suite:
#   ./plumora.sh play    install what is missing, build, start the game
#   ./plumora.sh test    install what is missing, build, run every test (also
#                        under a German and a Turkish locale), run them all
#                        again in a sanitizer build, start the game once on a
#                        virtual X11 and once on a virtual Wayland desktop,
#                        build the browser game and run its suites under node
#                        and its page in headless Chromium, and end with one
#                        line that says what passed
#   ./plumora.sh package install what debian/control declares for the build,
#                        build the Debian package from a copy of the tree in
#                        build-deb/src; the .deb, .changes and .buildinfo land
#                        in build-deb/
#   ./plumora.sh web     install what is missing, build the browser game in
#                        build-web/ and serve its site (build-web/site/) on
#                        http://127.0.0.1:8640/ until Ctrl-C
# As root, missing Debian packages are installed with apt-get; as another
# user the script prints the command to run as root and stops.
set -euo pipefail

cd "$(dirname "$0")"

usage() {
    echo "usage: $0 play|test|package|web" >&2
    exit 2
}

[[ $# -eq 1 ]] || usage
verb=$1
[[ $verb == play || $verb == test || $verb == package || $verb == web ]] || usage

# Everything the build and the game use, as Debian 12 names it.
packages=(
    cmake g++ ninja-build pkg-config   # the build
    qt6-base-dev libgl-dev             # Qt 6 Widgets (its CMake files need the OpenGL headers)
    qt6-wayland                        # the toolkit's Wayland platform, for Wayland desktops
    libxcb1-dev libxcb-shm0-dev        # the game view's own X11 window
    libsdl2-dev libsdl2-mixer-dev      # sound and joystick
    libasound2-dev                     # the sound library's error hook
    libgtest-dev libgmock-dev          # the tests
    libbenchmark-dev                   # the benchmarks
    fonts-dejavu-core                  # the menus' face
    fonts-dejavu-extra                 # the dialogs' face, DejaVu Sans Condensed
    desktop-file-utils appstream       # validators for the desktop entry and metadata
    nlohmann-json3-dev                 # the trace tool's JSON
)
# What only the test command uses besides.
if [[ $verb == test ]]; then
    packages+=(
        locales                        # the German and Turkish locales the suite runs in
        xvfb xauth openbox xdotool     # the virtual X desktop (xvfb-run needs xauth), its window manager, the Esc key
        x11-xserver-utils              # xrandr: the screen shrunk under the game
        weston                         # the virtual Wayland desktop
        clang emscripten               # the asset generator built with the other compilers, its files compared
        googletest nodejs chromium     # the browser game's suites under node (googletest from its sources), its page in headless Chromium
    )
    # npm installs the page test's driver (puppeteer-core); Debian's nodejs
    # ships it apart, other builds of node bring their own.
    command -v npm >/dev/null 2>&1 || packages+=(npm)
fi
# The browser game needs only its compiler and node (emcc's own tools, the
# generator run at build time, the site's server).
if [[ $verb == web ]]; then
    packages=(
        cmake ninja-build              # the build
        emscripten                     # C++ to WebAssembly
        nodejs                         # runs emcc's tools, the asset generator and the server
        nlohmann-json3-dev             # the trace tool's JSON, configured with the game
    )
fi
# The package command needs only what every Debian package build assumes and
# the Build-Depends of debian/control, as package names: versions,
# architectures and build profiles dropped, the first of alternatives taken,
# the virtual debhelper-compat read as debhelper.
if [[ $verb == package ]]; then
    mapfile -t packages < <(
        echo build-essential
        awk '/^#/ { next } /^[^ \t]/ { on = /^Build-Depends(-Arch|-Indep)?:/; sub(/^[^:]*:/, "") } on' debian/control |
            tr ',' '\n' |
            sed -E 's/\|.*//; s/\([^)]*\)|\[[^]]*\]|<[^>]*>//g; s/:[a-z]+//; s/[[:space:]]//g; s/^debhelper-compat$/debhelper/' |
            grep -v '^$'
    )
fi

# The game's own test for a display, before anything is installed or built.
if [[ $verb == play && -z ${QT_QPA_PLATFORM:-} && -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} ]]; then
    echo "plumora: no graphical display found (DISPLAY is not set)" >&2
    exit 1
fi

missing_packages() {
    local package
    for package in "${packages[@]}"; do
        dpkg -s "$package" 2>/dev/null | grep -q '^Status: install ok installed' || echo "$package"
    done
}

# Whether this user can become root with sudo: it is installed and the
# user is in a group that may use it. Otherwise su, with the root password.
can_sudo() {
    command -v sudo >/dev/null 2>&1 && id -nG | tr ' ' '\n' | grep -qxE 'sudo|wheel|admin'
}

install_missing() {
    if ! command -v dpkg >/dev/null 2>&1; then
        echo "plumora: not a Debian system; make sure these are installed: ${packages[*]}" >&2
        return
    fi
    local missing
    mapfile -t missing < <(missing_packages)
    [[ ${#missing[@]} -eq 0 ]] && return
    local install="apt-get install -y --no-install-recommends ${missing[*]}"
    if [[ $(id -u) -eq 0 ]]; then
        echo "plumora: installing ${missing[*]}"
        apt-get update
        DEBIAN_FRONTEND=noninteractive $install
    else
        echo "plumora: these packages are missing: ${missing[*]}" >&2
        if can_sudo; then
            echo "Install them with sudo (it asks for your password), then run $0 $verb again:" >&2
            echo "  sudo sh -c 'apt-get update && $install'" >&2
        else
            echo "Install them as root (su asks for the root password), then run $0 $verb again:" >&2
            echo "  su -c 'apt-get update && $install'" >&2
        fi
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
    "${configure[@]}" && cmake --build build -j "$jobs" "$@"
}

# The browser game in build-web/. emcc finds its node modules in Debian's
# folder for them, and the programs built run under plain node (emcmake
# would add a flag for threads that newer node refuses). A first build
# leaves out the test suite, which needs more than the game does.
build_web() {
    export NODE_PATH=/usr/share/nodejs
    local configure=(emcmake cmake -S . -B build-web -G Ninja -DCMAKE_BUILD_TYPE=Release
                     "-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node)")
    if [[ $verb == test ]]; then
        configure+=(-DPLUMORA_BUILD_TESTS=ON)
    elif [[ ! -f build-web/CMakeCache.txt ]]; then
        configure+=(-DPLUMORA_BUILD_TESTS=OFF)
    fi
    "${configure[@]}" && cmake --build build-web -j "$jobs" "$@"
}

# The browser game's page in headless Chromium, checked against the
# desktop's menus and dialogs as plumora-ui-texts prints them, then the
# desktop's and the browser's trace tools compared line for line over the
# scripted runs.
browser_page_test() {
    build/tools/ui_texts/plumora-ui-texts >build/ui_texts.json &&
        (cd web/tests && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error) &&
        node web/tests/page_test.mjs --site build-web/site --texts build/ui_texts.json &&
        tests/web/trace_agreement.sh build build-web
}

# The test command's steps, each recorded as passed or failed; the last line
# of the output names them.
passed=()
failed=()
step() {
    local label=$1
    shift
    echo "plumora: --- $label"
    if "$@"; then passed+=("$label"); else failed+=("$label"); fi
}

summary() {
    local IFS=,
    if [[ ${#failed[@]} -eq 0 ]]; then
        echo "plumora: all passed:${passed[*]/#/ }"
    else
        echo "plumora: FAILED:${failed[*]/#/ }; passed:${passed[*]/#/ }"
        exit 1
    fi
}

# The suite with the C library's locale set to LOCALE (e.g. de_DE.UTF-8,
# whose decimal point is a comma). The locale is compiled into build/locales
# from the Debian sources, so no system locale has to be generated. CTest's
# list of tests goes to a log; shown are its summary line, or its end and
# the log's name when a test failed.
suite_in_locale() {
    local locale=$1 dir=build/locales log=build/Testing/suite-$1.log
    mkdir -p "$dir" build/Testing
    if [[ ! -d $dir/$locale ]]; then
        localedef -i "${locale%%.*}" -f UTF-8 "$dir/$locale" || return 1
    fi
    if LOCPATH="$PWD/$dir" LANG="$locale" LC_ALL="$locale" \
        ctest --test-dir build --output-on-failure -j "$jobs" >"$log" 2>&1; then
        grep 'tests passed' "$log"
    else
        tail -n 40 "$log"
        echo "plumora: the whole output is in $log"
        return 1
    fi
}

install_missing
case $verb in
    play)
        build --target plumora
        exec build/src/shell/plumora
        ;;
    test)
        if ! build; then
            echo "plumora: FAILED: the build in build/; nothing was tested"
            exit 1
        fi
        export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
        step "plain suite" ctest --test-dir build --output-on-failure -j "$jobs"
        step "plain suite in de_DE.UTF-8" suite_in_locale de_DE.UTF-8
        step "plain suite in tr_TR.UTF-8" suite_in_locale tr_TR.UTF-8
        # The whole suite once more, built with AddressSanitizer and
        # UndefinedBehaviorSanitizer (preset "asan", folder build-asan/).
        if cmake --preset asan && cmake --build --preset asan -j "$jobs"; then
            step "sanitizer suite" ctest --preset asan -j "$jobs"
            step "sanitizer game on X11" tools/desktop_run.sh x11 build-asan/src/shell/plumora
        else
            failed+=("the sanitizer build")
        fi
        step "game on Wayland" tools/desktop_run.sh wayland build/src/shell/plumora
        if build_web; then
            step "browser suites under node" ctest --test-dir build-web --output-on-failure -j "$jobs"
            step "browser page in headless Chromium" browser_page_test
        else
            failed+=("the browser build")
        fi
        summary
        ;;
    web)
        if ! build_web --target plumora-site; then
            echo "plumora: FAILED: the browser build in build-web/"
            exit 1
        fi
        # The server prints the address last and stops on Ctrl-C or SIGTERM.
        exec node tools/web/serve.mjs build-web/site
        ;;
    package)
        # dpkg-buildpackage writes next to the tree it builds: a copy of this
        # one (the files git tracks or would add, or all but the build
        # folders outside git) in build-deb/src puts the results in build-deb/.
        rm -rf build-deb/src
        rm -f build-deb/plumora_* build-deb/plumora-dbgsym_*
        mkdir -p build-deb/src
        if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
            git ls-files -z --cached --others --exclude-standard |
                tar --null --ignore-failed-read -T - -cf - | tar -xf - -C build-deb/src
        else
            tar --exclude='./build*' -cf - . | tar -xf - -C build-deb/src
        fi
        options=${DEB_BUILD_OPTIONS:-}
        [[ $options == *parallel=* ]] || options="$options parallel=$jobs"
        if ! (cd build-deb/src && DEB_BUILD_OPTIONS=${options# } dpkg-buildpackage -us -uc -b); then
            echo "plumora: FAILED: the package build in build-deb/src"
            exit 1
        fi
        echo "plumora: built $(cd build-deb && echo plumora_*.deb); install it as root with"
        echo "  apt install ./build-deb/$(cd build-deb && echo plumora_*.deb)"
        ;;
esac

#!/usr/bin/env bash
# Sets up what the game needs, builds it in build/, then plays it or runs
# the whole test suite:
#   ./plumora.sh play    install what is missing, build, start the game
#   ./plumora.sh test    install what is missing, build, run every test (also
#                        under a German and a Turkish locale), run them all
#                        again in a clang build and in two sanitizer builds
#                        (AddressSanitizer with UndefinedBehaviorSanitizer,
#                        and ThreadSanitizer), start the game once on a
#                        virtual X11 and once on a virtual Wayland desktop,
#                        build the browser game and run its suites under node
#                        and its page in headless Chromium, and end with one
#                        line that says what passed and which tests skipped
#   ./plumora.sh package install what debian/control declares for the build,
#                        build the Debian package from a copy of the tree in
#                        build-deb/src; the .deb, .changes and .buildinfo land
#                        in build-deb/
#   ./plumora.sh web     install what is missing, build the browser game in
#                        build-web/ and serve its site (build-web/site/) on
#                        http://127.0.0.1:8640/ until Ctrl-C
# As root, missing Debian packages are installed with apt-get; as another
# user the script prints the command to run as root and stops. Every build
# is a preset of CMakePresets.json, in the preset's own folder (build/,
# build-clang/, build-asan/, build-tsan/, build-web/). PLUMORA_JOBS sets the
# number of parallel jobs (otherwise the processors, at most 8).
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
    libxcb1-dev libxcb-shm0-dev libxcb-render0-dev  # the game view's own X11 window, enlarged by the server
    libsdl2-dev                        # sound and joystick (SDL's headers; SDL is loaded at run time)
    libgtest-dev libgmock-dev          # the tests
    libbenchmark-dev                   # the benchmarks
    libfontconfig-dev                  # the menus' fonts, read ahead on a thread at the start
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

# At most 8 parallel jobs unless PLUMORA_JOBS says: the machine may be shared.
if [[ -n ${PLUMORA_JOBS:-} ]]; then
    jobs=$PLUMORA_JOBS
else
    jobs=$(nproc 2>/dev/null || echo 2)
    (( jobs > 8 )) && jobs=8
fi

# The folder of each preset, as CMakePresets.json names it.
preset_dir() {
    if [[ $1 == default ]]; then echo build; else echo "build-$1"; fi
}

# Configures and builds a desktop preset; further arguments go to the build.
build() {
    local preset=$1
    shift
    cmake --preset "$preset" && cmake --build --preset "$preset" -j "$jobs" "$@"
}

# The browser game, preset "web" in build-web/, configured through emcmake
# (which adds emscripten's toolchain). emcc finds its node modules in
# Debian's folder for them, and the programs built run under plain node
# (emcmake would add a flag for threads that newer node refuses). A first
# build leaves out the test suite, which needs more than the game does.
build_web() {
    export NODE_PATH=/usr/share/nodejs
    local configure=(emcmake cmake --preset web "-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node)")
    if [[ $verb == test ]]; then
        configure+=(-DPLUMORA_BUILD_TESTS=ON)
    elif [[ ! -f build-web/CMakeCache.txt ]]; then
        configure+=(-DPLUMORA_BUILD_TESTS=OFF)
    fi
    "${configure[@]}" && cmake --build --preset web -j "$jobs" "$@"
}

# ThreadSanitizer's settings for the game's run, as the "tsan" test preset
# has them for the suite: what the toolkit's libraries do among their own
# threads is suppressed, each entry with its reason, in
# tools/sanitizers/tsan.supp; any
# other report ends the run with status 66.
tsan_options="suppressions=$PWD/tools/sanitizers/tsan.supp:halt_on_error=1:second_deadlock_stack=1"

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
# of the output names them, and the tests that the suites skipped.
passed=()
failed=()
step() {
    local label=$1
    shift
    echo "plumora: --- $label"
    current_step=$label
    if "$@"; then passed+=("$label"); else failed+=("$label"); fi
}

# The skipped tests, each as "name (reason)", the steps whose suites skipped
# it and how many of the desktop's suites did.
skipped=()
declare -A skipped_in=() skipped_on_desktop=()
desktop_suites=0

# Notes the tests that a CTest run in folder DIR did not run, from its
# output in LOG: their names from CTest's list, each one's reason from what
# it printed (googletest's GTEST_SKIP message, or a script's last line).
note_skips() {
    local dir=$1 log=$2 name status reason entry
    [[ $dir == build-web ]] || desktop_suites=$((desktop_suites + 1))
    while IFS=$'\t' read -r name status; do
        reason=$(awk -v name="$name" '
            index($0, "Testing: ") && substr($0, index($0, "Testing: ") + 9) == name { mine = 1; next }
            !mine { next }
            /^Output:$/ { getline; out = 1; next }
            /^<end of output>$/ { exit }
            !out { next }
            taking && (/^\[  SKIPPED \]/ || /^$/) { taking = 0; said = 1; next }
            taking { message = message (message == "" ? "" : " ") $0; next }
            /: Skipped$/ && !said { taking = 1; next }
            NF && !/^\[/ { last = $0 }
            END { print message != "" ? message : last }
        ' "$dir/Testing/Temporary/LastTest.log" 2>/dev/null)
        # A test that did not start (Disabled, Not Run) printed nothing.
        if [[ $status != Skipped ]]; then
            reason="${status,,}${reason:+: $reason}"
        fi
        reason=${reason:-no reason given}
        entry="$name ($reason)"
        [[ -n ${skipped_in[$entry]:-} ]] || skipped+=("$entry")
        skipped_in[$entry]+="${skipped_in[$entry]:+, }$current_step"
        [[ $dir == build-web ]] || skipped_on_desktop[$entry]=$((${skipped_on_desktop[$entry]:-0} + 1))
    done < <(sed -n '/^The following tests did not run:/,/^$/ s/^\t *[0-9]* - \(.*\) (\([^()]*\))$/\1\t\2/p' "$log")
}

# The suite of a build folder (further arguments go to CTest), its output
# shown and kept in the folder's Testing/suite.log, its skips noted.
suite() {
    local preset=$1 dir log status
    shift
    dir=$(preset_dir "$preset")
    log=$dir/Testing/suite.log
    mkdir -p "$dir/Testing"
    ctest --preset "$preset" -j "$jobs" "$@" 2>&1 | tee "$log"
    status=${PIPESTATUS[0]}
    note_skips "$dir" "$log"
    return "$status"
}

summary() {
    local IFS=, entry where skips="; no test skipped"
    if [[ ${#skipped[@]} -gt 0 ]]; then
        skips="; skipped ${#skipped[@]}:"
        for entry in "${skipped[@]}"; do
            where=${skipped_in[$entry]}
            [[ ${skipped_on_desktop[$entry]:-0} -eq $desktop_suites && $where != *browser* ]] &&
                where="every desktop suite"
            skips+=" $entry in $where;"
        done
        skips=${skips%;}
    fi
    if [[ ${#failed[@]} -eq 0 ]]; then
        echo "plumora: all passed:${passed[*]/#/ }$skips"
    else
        echo "plumora: FAILED:${failed[*]/#/ }; passed:${passed[*]/#/ }$skips"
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
        ctest --preset default -j "$jobs" >"$log" 2>&1; then
        grep 'tests passed' "$log"
        note_skips build "$log"
    else
        tail -n 40 "$log"
        echo "plumora: the whole output is in $log"
        note_skips build "$log"
        return 1
    fi
}

install_missing
case $verb in
    play)
        build default --target plumora
        exec build/src/shell/plumora
        ;;
    test)
        if ! build default; then
            echo "plumora: FAILED: the build in build/; nothing was tested"
            exit 1
        fi
        export QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy
        step "plain suite" suite default
        step "plain suite in de_DE.UTF-8" suite_in_locale de_DE.UTF-8
        step "plain suite in tr_TR.UTF-8" suite_in_locale tr_TR.UTF-8
        # The whole suite built with clang (preset "clang", build-clang/).
        if build clang; then
            step "clang suite" suite clang
        else
            failed+=("the clang build")
        fi
        # The whole suite once more, built with AddressSanitizer and
        # UndefinedBehaviorSanitizer (preset "asan", folder build-asan/).
        if build asan; then
            step "sanitizer suite" suite asan
            step "sanitizer game on X11" tools/desktop_run.sh x11 build-asan/src/shell/plumora
        else
            failed+=("the sanitizer build")
        fi
        # And with ThreadSanitizer (preset "tsan", folder build-tsan/).
        if build tsan; then
            step "thread sanitizer suite" suite tsan
            step "thread sanitizer game on X11" env TSAN_OPTIONS="$tsan_options" \
                tools/desktop_run.sh x11 build-tsan/src/shell/plumora
        else
            failed+=("the thread sanitizer build")
        fi
        step "game on Wayland" tools/desktop_run.sh wayland build/src/shell/plumora
        if build_web; then
            step "browser suites under node" suite web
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

#!/usr/bin/env bash
# Builds the care-home system on Debian 12 and then runs it or its tests.
#   scripts/dev.sh run    install what is missing, build, create the database if none, start
#   scripts/dev.sh test   install what is missing, build, run every test
#   scripts/dev.sh format rewrite every source file in the committed .clang-format
#   scripts/dev.sh ci     what .ci/run checks: the format, the build and every test under C.UTF-8 and
#                         again on a Chinese desktop, then every test built with AddressSanitizer
#                         and UndefinedBehaviorSanitizer
# JOBS sets the parallel jobs (default: the machine's processors).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$here/build"
sanitize_build="$here/build-sanitize"
jobs="${JOBS:-$(nproc)}"
packages=(g++ cmake ninja-build pkg-config qt6-base-dev qt6-charts-dev libqt6opengl6-dev libxkbcommon-dev
          libsqlcipher-dev libssl-dev libsodium-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-noto-cjk poppler-utils
          qt6-translations-l10n clang-format)

install_missing() {
    local missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    "${sudo[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

configure_and_build() {
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWEXAR_BENCH=ON "${launcher[@]}"
    cmake --build "$build" -j "$jobs"
}

run_tests() {
    (cd "$1" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$jobs" --timeout "$2")
}

# The staff's desktops run in Simplified Chinese with the clock in Shanghai, where
# fontconfig picks other default faces: the suite runs once as CI's plain session
# and once as theirs. The packages list is narrowed here to what the locale needs.
run_tests_both_locales() {
    if ! locale -a 2>/dev/null | grep -qix 'zh_CN.utf8'; then
        local packages=(locales)
        install_missing
        local sudo=()
        [ "$(id -u)" -eq 0 ] || sudo=(sudo)
        "${sudo[@]}" sed -i 's/^# *\(zh_CN.UTF-8 UTF-8\)/\1/' /etc/locale.gen
        "${sudo[@]}" locale-gen
    fi
    echo "Every test under C.UTF-8"
    LANG=C.UTF-8 LC_ALL=C.UTF-8 LANGUAGE= TZ=UTC run_tests "$1" "$2"
    echo "Every test under zh_CN.UTF-8, Asia/Shanghai"
    LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8 LANGUAGE= TZ=Asia/Shanghai run_tests "$1" "$2"
}

sources() {
    find "$here"/{admin,app,bench,common,fees,mainwin,platform,residents,staff,tests} -name '*.cpp' -o -name '*.h'
}

check_format() {
    echo "Checking the format (clang-format $(clang-format --version | grep -o '[0-9][0-9.]*' | head -1))"
    sources | xargs clang-format --dry-run --Werror
}

# Its own build folder, so the everyday build keeps its flags. Leaks are not
# checked: Qt keeps some allocations to the end of the program on purpose. The
# instrumentation makes GCC 12 report uninitialised values that are not (in Qt's
# own headers), so that one warning is off here.
sanitize() {
    local flags="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"
    cmake -S "$here" -B "$sanitize_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWEXAR_BENCH=OFF "${launcher[@]}" \
        -DCMAKE_CXX_FLAGS="$flags -Wno-maybe-uninitialized" -DCMAKE_EXE_LINKER_FLAGS="$flags" \
        -DCMAKE_SHARED_LINKER_FLAGS="$flags"
    cmake --build "$sanitize_build" -j "$jobs"
    ASAN_OPTIONS=halt_on_error=1:detect_leaks=0:abort_on_error=1 \
    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
        run_tests "$sanitize_build" 900
}

case "${1:-}" in
run)
    install_missing
    configure_and_build
    [ -f "$build/data/wex.pvd" ] || "$build/wexar-newdb"
    exec "$build/wexar"
    ;;
test)
    install_missing
    configure_and_build
    run_tests "$build" 300
    ;;
format)
    install_missing
    sources | xargs clang-format -i
    ;;
ci)
    install_missing
    check_format
    configure_and_build
    run_tests_both_locales "$build" 300
    sanitize
    ;;
*)
    echo "usage: $0 run|test|format|ci" >&2
    exit 2
    ;;
esac

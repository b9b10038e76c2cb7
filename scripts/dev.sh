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
          libsqlcipher-dev libssl-dev libsodium-dev libfontconfig-dev libgtest-dev libgmock-dev libbenchmark-dev fonts-noto-cjk poppler-utils
          qt6-translations-l10n clang-format libxtst-dev)
# The input-method tests: their own bus, X display and daemons, keys through XTest. Only
# the test runs install them, so running the program brings no input method of its own.
test_packages=(dbus xvfb libglib2.0-bin fcitx5 fcitx5-chinese-addons fcitx5-frontend-qt6 ibus ibus-libpinyin
               dconf-gsettings-backend)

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
        local packages=(locales tzdata)
        install_missing
        local sudo=()
        [ "$(id -u)" -eq 0 ] || sudo=(sudo)
        "${sudo[@]}" sed -i 's/^# *\(zh_CN.UTF-8 UTF-8\)/\1/' /etc/locale.gen
        grep -q '^zh_CN.UTF-8 UTF-8' /etc/locale.gen || echo 'zh_CN.UTF-8 UTF-8' | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
        "${sudo[@]}" locale-gen
    fi
    echo "Every test under C.UTF-8"
    LANG=C.UTF-8 LC_ALL=C.UTF-8 LANGUAGE= TZ=UTC run_tests "$1" "$2"
    echo "Every test under zh_CN.UTF-8, Asia/Shanghai"
    LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8 LANGUAGE= TZ=Asia/Shanghai run_tests "$1" "$2"
}

sources() {
    find "$here"/{admin,app,bench,common,fees,homedata,mainwin,platform,residents,staff,tests} -name '*.cpp' -o -name '*.h'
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

# A print server of the run's own: a CUPS scheduler with a cups-pdf queue as its
# default, so the print tests print for real. Every test of the run reaches it
# through CUPS_SERVER; WEXAR_PDF_QUEUE names the queue, WEXAR_PDF_QUEUE_OUT the folder
# its PDF files land in and WEXAR_PDF_QUEUE_SPOOL the one that keeps the documents
# it was sent. Stopped on exit, only the scheduler it started.
print_packages=(cups printer-driver-cups-pdf)
print_server_dir=""
print_server_pid=""
print_server_conf=""

start_print_server() {
    local skipped="the print queue test is skipped"
    if [ "$(id -u)" -ne 0 ]; then
        echo "No print server for this run (cups-pdf writes its files only as root): $skipped"
        return 0
    fi
    local ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd
    if ! (packages=("${print_packages[@]}") && install_missing) || ! command -v cupsd >/dev/null || [ ! -f "$ppd" ]; then
        echo "No print server for this run (${print_packages[*]} not installed): $skipped"
        return 0
    fi
    trap stop_print_server EXIT
    print_server_dir="$(mktemp -d "${TMPDIR:-/tmp}/wexar-cups.XXXXXX")"
    local dir="$print_server_dir" queue="wexar_pdf_${print_server_dir##*.}"
    chmod 755 "$dir" # the filters run as lp
    mkdir -p "$dir"/{spool/tmp,cache,state,log,out,ppd}
    printf '%s\n' "ServerRoot $dir" "RequestRoot $dir/spool" "TempDir $dir/spool/tmp" "CacheDir $dir/cache" \
        "StateDir $dir/state" "ErrorLog $dir/log/error_log" "AccessLog $dir/log/access_log" \
        "PageLog $dir/log/page_log" "SystemGroup root" >"$dir/cups-files.conf"
    printf '%s\n' "Listen $dir/cups.sock" "Browsing No" "WebInterface No" "DefaultAuthType None" "PreserveJobFiles Yes" \
        "<Policy default>" "<Limit All>" "Order deny,allow" "</Limit>" "</Policy>" >"$dir/cupsd.conf"
    # cups-pdf reads the configuration of a queue cups-pdf:/NAME from /etc/cups only.
    print_server_conf="/etc/cups/cups-pdf-$queue.conf"
    printf '%s\n' "Out $dir/out" "AnonDirName $dir/out" "Spool $dir/pdfspool" "Log $dir/log" >"$print_server_conf"
    # Ghostscript writes one copy whatever the job asks, so the filters make the copies.
    sed '/^\*DefaultPageSize/i *cupsManualCopies: True' "$ppd" >"$dir/queue.ppd"
    cupsd -f -c "$dir/cupsd.conf" -s "$dir/cups-files.conf" &
    print_server_pid=$!
    for _ in $(seq 100); do
        [ -S "$dir/cups.sock" ] && break
        sleep 0.1
    done
    if ! lpadmin -h "$dir/cups.sock" -p "$queue" -E -v "cups-pdf:/$queue" -P "$dir/queue.ppd" 2>/dev/null ||
        ! lpadmin -h "$dir/cups.sock" -d "$queue"; then
        echo "No print server for this run (the scheduler did not start):"
        cat "$dir/log/error_log" 2>/dev/null || true
        echo "$skipped"
        stop_print_server
        return 0
    fi
    export CUPS_SERVER="$dir/cups.sock" WEXAR_PDF_QUEUE="$queue" WEXAR_PDF_QUEUE_OUT="$dir/out" \
        WEXAR_PDF_QUEUE_SPOOL="$dir/spool"
    echo "Print server for this run: queue $queue at $CUPS_SERVER"
}

stop_print_server() {
    if [ -n "$print_server_pid" ]; then
        kill "$print_server_pid" 2>/dev/null || true
        wait "$print_server_pid" 2>/dev/null || true
    fi
    [ -z "$print_server_conf" ] || rm -f "$print_server_conf"
    [ -z "$print_server_dir" ] || rm -rf "$print_server_dir"
    print_server_pid="" print_server_conf="" print_server_dir=""
}

case "${1:-}" in
run)
    install_missing
    configure_and_build
    [ -f "$build/data/wex.pvd" ] || "$build/wexar-newdb"
    exec "$build/wexar"
    ;;
test)
    packages+=("${test_packages[@]}")
    install_missing
    configure_and_build
    run_tests "$build" 300
    ;;
format)
    install_missing
    sources | xargs clang-format -i
    ;;
ci)
    packages+=("${test_packages[@]}")
    install_missing
    check_format
    configure_and_build
    start_print_server
    run_tests_both_locales "$build" 300
    sanitize
    ;;
*)
    echo "usage: $0 run|test|format|ci" >&2
    exit 2
    ;;
esac

#!/usr/bin/env bash
# The shop program's one entry point.
#   ./veltlav.sh [--data DIR]   install what is missing, build, start the program
#   ./veltlav.sh test           install what is missing, build, run every test
#   ./veltlav.sh bench          build and run the benchmarks
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")"
top=$(pwd)
build_dir="$top/build"

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

install_packages() {
    local wanted missing
    wanted=$(grep -v '^\s*#' packages.txt | grep -v '^\s*$')
    # shellcheck disable=SC2086
    missing=$(dpkg-query -W -f='${Package} ${db:Status-Status}\n' $wanted 2>/dev/null |
        awk '$2 == "installed" {print $1}' | sort >/tmp/veltlav-have.$$ ;
        echo "$wanted" | sort | comm -23 - /tmp/veltlav-have.$$; rm -f /tmp/veltlav-have.$$)
    if [ -n "$missing" ]; then
        echo "Installing: $missing"
        as_root apt-get update -q
        # shellcheck disable=SC2086
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing
    fi
}

build() {
    local launcher=()
    if command -v ccache >/dev/null 2>&1; then
        launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    fi
    cmake -S "$top" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" >/dev/null
    cmake --build "$build_dir" -j"$(nproc)"
}

run_tests() {
    local rc=0
    # shellcheck source=tests/pg/servidor.sh
    source "$top/tests/pg/servidor.sh"
    pg_arrancar || { echo "PostgreSQL could not be started for the tests" >&2; return 1; }
    trap pg_parar EXIT
    QT_QPA_PLATFORM=offscreen ctest --test-dir "$build_dir" --output-on-failure -j"$(nproc)" "$@" || rc=$?
    pg_parar
    trap - EXIT
    return $rc
}

cmd=${1:-run}
case "$cmd" in
    test)
        shift
        install_packages
        build
        run_tests "$@"
        ;;
    bench)
        shift
        install_packages
        build
        # The PostgreSQL side of the benchmarks runs on a throw-away server, as the tests do;
        # without one they say so and measure SQLite alone.
        # shellcheck source=tests/pg/servidor.sh
        source "$top/tests/pg/servidor.sh"
        if pg_arrancar; then
            trap pg_parar EXIT
        else
            echo "PostgreSQL could not be started: the benchmarks measure SQLite alone" >&2
        fi
        rc=0
        for b in "$build_dir"/bench/bench_*; do
            [ -f "$b" ] && [ -x "$b" ] && { "$b" "$@" || rc=$?; }
        done
        pg_parar
        trap - EXIT
        exit $rc
        ;;
    run | --data | -*)
        [ "$cmd" = run ] && shift
        install_packages
        build
        exec "$build_dir/app/veltlav" "$@"
        ;;
    *)
        echo "usage: $0 [run] [--data DIR] | test [ctest options] | bench" >&2
        exit 2
        ;;
esac

#!/usr/bin/env bash
# Installs what is missing, builds everything with the sanitizers and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZUP_TEST_BUILD_DIR:-$root/build-test}

bash "$root/scripts/setup.sh"

. "$root/scripts/ccache-env.sh"
export QT_QPA_PLATFORM=offscreen
# The leak check stops the world at exit; its tracking of thread-local blocks of
# libraries loaded at run time (image plugins) reads a bogus block on Debian 12's
# glibc and crashes the check, so that tracking stays off.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0:intercept_tls_get_addr=0}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZUP_SANITIZE=ON -DZUP_BUILD_BENCH=ON
cmake --build "$build"
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"

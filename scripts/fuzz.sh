#!/usr/bin/env bash
# Builds the document-reader fuzz target with clang in its own build directory
# and runs it for the given number of seconds (default 60) over a seed corpus
# taken from the test fixtures and the samples.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build=${ZUP_FUZZ_BUILD_DIR:-$root/build-fuzz}
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT

export CCACHE_BASEDIR=$root
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/zup-ccache}
export QT_QPA_PLATFORM=offscreen

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DZUP_FUZZ=ON -DZUP_BUILD_TESTS=OFF -DZUP_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target zup_document_fuzz

find "$root/tests/data" "$root/samples" -name '*.zup' -exec cp {} "$corpus/" \;
# Leaks are reported by the sanitized test run; here only crashes, hangs and
# runaway allocations count.
ASAN_OPTIONS=detect_leaks=0 "$build/tests/fuzz/zup_document_fuzz" "$corpus" \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024 -max_len=262144 \
  -print_final_stats=1

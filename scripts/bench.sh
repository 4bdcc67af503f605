#!/usr/bin/env bash
# Builds the benchmarks in Release and runs every program in bench/, then prints
# one summary line per figure: its name, its value, its goal and whether it is met.
# Each program's full output is kept in the log folder (build-bench/bench-logs).
# Usage: bash scripts/bench.sh [program...]   (all of them when none is named)
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZUP_BENCH_BUILD_DIR:-$root/build-bench}
logs=$build/bench-logs

bash "$root/scripts/setup.sh"

. "$root/scripts/ccache-env.sh"
# Benchmarks that show windows draw them off screen.
export QT_QPA_PLATFORM=offscreen

# The programs are the sources of bench/; the bare window is a child of the start-up benchmark.
programs=("$@")
if [ ${#programs[@]} -eq 0 ]; then
  for source in "$root"/bench/*.cpp; do
    name=$(basename "$source" .cpp)
    [ "$name" = startup_reference ] || programs+=("$name")
  done
fi

# Where several people build in one folder, ZUP_BENCH_BUILD_LOCK names a lock file that
# keeps the builds apart (the benchmarks themselves run outside it) and ZUP_BENCH_JOBS
# bounds the build's parallel jobs.
build_step() {
  if [ -n "${ZUP_BENCH_BUILD_LOCK:-}" ]; then
    flock "$ZUP_BENCH_BUILD_LOCK" "$@"
  else
    "$@"
  fi
}
build_step cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZUP_BUILD_TESTS=OFF \
  -DZUP_BUILD_BENCH=ON >/dev/null || exit 1
build_step cmake --build "$build" --parallel "${ZUP_BENCH_JOBS:-$(nproc)}" --target "${programs[@]}" || exit 1

# How each program is started when it takes arguments.
arguments_of() {
  case "$1" in
    diff_bench) echo --vs-gnu ;;
  esac
}

mkdir -p "$logs"
summary=()
for name in "${programs[@]}"; do
  log=$logs/$name.txt
  echo "== $name"
  # shellcheck disable=SC2046
  (cd "$build" && "./bench/$name" $(arguments_of "$name")) 2>&1 | tee "$log"
  status=${PIPESTATUS[0]}
  mapfile -t figures < <(grep '^figure: ' "$log" | sed 's/^figure: //')
  if [ "$status" -ne 0 ]; then
    summary+=("$(printf '%-60s %s' "$name" "FAILED (exit $status; see $log)")")
  elif [ ${#figures[@]} -eq 0 ]; then
    summary+=("$(printf '%-60s %s' "$name" "printed no figure (see $log)")")
  fi
  summary+=("${figures[@]}")
done

echo
echo "Summary (name, value, goal, verdict):"
printf '%s\n' "${summary[@]}"

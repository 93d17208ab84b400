#!/usr/bin/env bash
# Installs what is needed, builds everything and runs the whole test suite twice:
# once in a normal optimised build, once under AddressSanitizer + UndefinedBehaviorSanitizer.
# Usage: scripts/test.sh [--quick]   (--quick: the normal build only)
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh

jobs=$(nproc)
quick=0
[ "${1:-}" = "--quick" ] && quick=1

run_tree() {
  local dir=$1; shift
  cmake -G Ninja -S . -B "$dir" "$@"
  cmake --build "$dir" --parallel "$jobs"
  (cd "$dir" && ctest --output-on-failure --parallel "$jobs" --timeout 300)
}

# The release tree's snapshot tests leave every page of the default skin in build/snapshots,
# and the program walks (tests/walks) their shots in build/snapshots/walks.
run_tree build/release -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
  -DLUMTRA_SNAPSHOT_DIR="$PWD/build/snapshots"

if [ $quick = 0 ]; then
  export ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1:strict_string_checks=1
  export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
  cc=gcc; cxx=g++
  if command -v clang++ >/dev/null; then cc=clang; cxx=clang++; fi
  # Line tables are enough for the sanitizers' stack traces and much cheaper than full
  # debug information; the benchmarks are not built a second time, and each test program
  # runs whole in one process (the release tree already reports case by case).
  debug_flags=-g1
  [ $cc = clang ] && debug_flags=-gline-tables-only
  run_tree build/sanitize -DCMAKE_BUILD_TYPE=Debug -DLUMTRA_SANITIZE=ON -DLUMTRA_BENCH=OFF -DLUMTRA_TEST_PER_CASE=OFF \
    -DCMAKE_C_COMPILER=$cc -DCMAKE_CXX_COMPILER=$cxx \
    -DCMAKE_C_FLAGS_DEBUG=$debug_flags -DCMAKE_CXX_FLAGS_DEBUG=$debug_flags
fi
echo "all tests passed"

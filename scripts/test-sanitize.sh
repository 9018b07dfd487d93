#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs every test on it. Any report fails the run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build/sanitize" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPICTRIN_SANITIZE=ON
# Everything the tests run; the benchmarks are left out.
cmake --build "$root/build/sanitize" -j "$(nproc)" \
  --target pictrin pictrin-tool pictrin_core_tests pictrin_ui_tests pictrin_package_tests x_window_probe
export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# Leaks inside the system's font and window libraries only; the program's own
# code is never listed there.
export LSAN_OPTIONS="suppressions=$root/scripts/lsan-suppressions.txt:print_suppressions=0"
cd "$root/build/sanitize"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure

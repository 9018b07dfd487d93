#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build/test" -DCMAKE_BUILD_TYPE=Release
cmake --build "$root/build/test" -j "$(nproc)"
cd "$root/build/test"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure

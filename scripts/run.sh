#!/usr/bin/env bash
# Installs what is missing, builds a release build and starts the program.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
bash "$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build/release" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build/release" --target pictrin -j "$(nproc)"
exec "$root/build/release/pictrin"

#!/usr/bin/env bash
# Set up, build and start the game. Extra arguments go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DWOOF_TESTS=OFF -DWOOF_BENCH=OFF >/dev/null
cmake --build build --target woofdales content -j"$(nproc)"
exec ./build/woofdales "$@"

#!/usr/bin/env bash
# Set up, check the formatting, build with the sanitizers (warnings are errors) and
# run every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/check-format.sh
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=Debug -DWOOF_SANITIZE=ON -DWOOF_WERROR=ON >/dev/null
cmake --build build-test -j"$(nproc)"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
cd build-test
ctest --output-on-failure -j"$(nproc)"

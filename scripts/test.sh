#!/usr/bin/env bash
# Set up, check the formatting, build with the sanitizers (warnings are errors) and
# run every test. The sanitizer build is optimised: the screenshot and play-through
# tests run over twice as fast as unoptimised, which keeps CI on two cores quick.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/check-format.sh
cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWOOF_SANITIZE=ON -DWOOF_WERROR=ON >/dev/null
cmake --build build-test -j"$(nproc)"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
cd build-test
ctest --output-on-failure -j"$(nproc)"

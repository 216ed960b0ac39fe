#!/usr/bin/env bash
# Fuzzes every file parser for a short, bounded time with Debian's clang and
# libFuzzer, beside replaying each seed corpus (fuzz/corpus/NAME/). The libraries
# the targets call are built with coverage, AddressSanitizer and
# UndefinedBehaviorSanitizer, so the fuzzer sees inside the parsers.
#
#   bash scripts/fuzz.sh                      # each target for 8 seconds
#   WOOF_FUZZ_SECONDS=300 WOOF_FUZZ_SEED=0 bash scripts/fuzz.sh  # longer, new inputs, by hand
#
# By default the fuzzer's seed is fixed (WOOF_FUZZ_SEED=1), so CI walks the same
# inputs every time and stays steady; 0 picks a new seed each run.
#
# New inputs go to build-fuzz/fuzz/found/NAME; a crash leaves its input in
# build-fuzz/fuzz/artifacts/ (replay it with build-fuzz/fuzz/NAME_fuzz FILE).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

PACKAGES=(clang libclang-rt-dev)
missing=()
for pkg in "${PACKAGES[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done
if ((${#missing[@]} > 0)); then
  if [[ $(id -u) -eq 0 ]]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "Fuzzing needs clang and its libFuzzer runtime. Run as root:"
    echo "  apt-get update && apt-get install -y ${missing[*]}"
    exit 1
  fi
fi

seconds="${WOOF_FUZZ_SECONDS:-8}"
flags="-O1 -gline-tables-only"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Fuzz \
  -DCMAKE_C_FLAGS_FUZZ="$flags" -DCMAKE_CXX_FLAGS_FUZZ="$flags" \
  -DWOOF_LIBFUZZER=ON -DWOOF_SANITIZE=ON -DWOOF_BENCH=OFF \
  -DWOOF_FUZZ_SECONDS="$seconds" -DWOOF_FUZZ_SEED="${WOOF_FUZZ_SEED:-1}" >/dev/null
cmake --build build-fuzz -j"$(nproc)" --target fuzz_targets
cd build-fuzz
ctest -R '^fuzz\.' --output-on-failure -j"$(nproc)"

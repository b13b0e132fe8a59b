#!/usr/bin/env bash
# Fuzzes the sounds.dat loader with libFuzzer (Debian's clang) for SECONDS
# (default 60), starting from the seed corpus. Findings are written to build-fuzz/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
scripts/install-missing.sh clang libclang-rt-14-dev
scripts/setup.sh >/dev/null
# Every library is instrumented, so the fuzzer sees the loader's branches.
CXX=clang++ CXXFLAGS="-fsanitize=fuzzer-no-link,address,undefined -g" \
  cmake -S . -B build-fuzz -G Ninja >/dev/null
cmake --build build-fuzz --target sounds_dat_fuzzer
work=build-fuzz/fuzz-corpus
mkdir -p "$work"
cp -n tests/fuzz/corpus/* "$work"/
cd build-fuzz
./tests/fuzz/sounds_dat_fuzzer -max_total_time="$seconds" -rss_limit_mb=2048 fuzz-corpus

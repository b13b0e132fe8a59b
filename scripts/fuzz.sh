#!/usr/bin/env bash
# Fuzzes a file reader with libFuzzer (Debian's clang) for SECONDS (default
# 60), starting from its seed corpus: TARGET is sounds_dat (the default),
# braille_table, key_file, settings, ram_dat or basic_program. Findings are written to build-fuzz/.
#   scripts/fuzz.sh [TARGET] [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
target=${1:-sounds_dat}
seconds=${2:-60}
scripts/install-missing.sh clang libclang-rt-14-dev
scripts/setup.sh sounds_dat data_files >/dev/null
# Every library is instrumented, so the fuzzer sees the readers' branches.
CXX=clang++ CXXFLAGS="-fsanitize=fuzzer-no-link,address,undefined -g" \
  cmake -S . -B build-fuzz -G Ninja >/dev/null
cmake --build build-fuzz --target "${target}_fuzzer"
work=build-fuzz/fuzz-corpus/$target
mkdir -p "$work"
cp -n tests/fuzz/corpus/"$target"/* "$work"/
cd build-fuzz
./tests/fuzz/"${target}_fuzzer" -max_total_time="$seconds" -rss_limit_mb=2048 "fuzz-corpus/$target"

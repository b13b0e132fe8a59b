#!/usr/bin/env bash
# Installs what is missing, builds, and starts the program in its folder of
# data files. Arguments are passed on to the program (see --help).
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh geometrie  # the program and its data files only; the tests build the rest
cd "${BUILD_DIR:-build}/run"
exec ./geometrie "$@"

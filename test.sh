#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test through CTest. Needs no
# display and no sound card.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
cd "${BUILD_DIR:-build}"
ctest --output-on-failure --timeout 300 -j "$(nproc)"

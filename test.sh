#!/usr/bin/env bash
# Installs what is missing, builds Talvora and runs every test through ctest.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-packages.sh
export CCACHE_BASEDIR="$PWD"
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
jobs="$(nproc)"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$jobs"
cd build
ctest --output-on-failure -j "$jobs" --timeout 300

#!/usr/bin/env bash
# Installs what is missing, builds Talvora and runs the game on data/.
# Without a display the game runs headless.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-packages.sh
export CCACHE_BASEDIR="$PWD"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build build -j "$(nproc)" --target talvora
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
fi
cd data
exec ../build/source/application/talvora "$@"

#!/usr/bin/env bash
# Installs what is missing, builds Talvora and runs the game on data/.
# Without a display the game runs headless: unless the command line sets such a game up itself, it plays
# a year from the first start date with every country run by the computer and saves it.
set -euo pipefail
cd "$(dirname "$0")"
tools/install-packages.sh
export CCACHE_BASEDIR="$PWD"
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build build -j "$(nproc)" --target talvora
args=("$@")
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
  headless=no
  for arg in "$@"; do
    case "$arg" in start=?*|load=?*|days=?*|until=?*) headless=yes ;; esac
  done
  if [ "$headless" = no ]; then
    args+=(days=365)
  fi
fi
cd data
exec ../build/source/application/talvora "${args[@]}"

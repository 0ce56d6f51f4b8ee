#!/usr/bin/env bash
# Builds everything with ThreadSanitizer in build-tsan and runs every test under it.
# Opt-in: not part of ./test.sh. Extra arguments go to ctest (for example -R Log).
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_BASEDIR="$PWD"
jobs="${JOBS:-3}"
flags="-fsanitize=thread -fno-omit-frame-pointer"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTALVORA_BENCH=OFF \
	-DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
	-DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=thread"
cmake --build build-tsan -j "$jobs"
export TSAN_OPTIONS="suppressions=$PWD/tests/tsan.supp second_deadlock_stack=1 ${TSAN_OPTIONS:-}"
cd build-tsan
# A test that reports a race exits with an error, so ctest lists it as failed.
ctest -j "$jobs" --output-on-failure --timeout 600 "$@"

#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in
# build-asan/, runs every test under them, then starts the game once on data/
# with "-debug". Opt-in; ./test.sh does not call it.
# Usage: tools/sanitize.sh [-jN] [extra talvora arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
jobs="-j3"
if [ "${1:-}" != "" ] && [[ "$1" == -j* ]]; then
	jobs="$1"
	shift
fi
export CCACHE_BASEDIR="$root"
flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTALVORA_BENCH=OFF \
	-DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
	-DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" > /dev/null
cmake --build build-asan "$jobs"

export ASAN_OPTIONS="detect_leaks=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

status=0
(cd build-asan && ctest "$jobs" --output-on-failure --timeout 600) || status=1

home="$(mktemp -d)"
trap 'rm -rf "$home"' EXIT
echo "Running talvora -debug on data/ (user folder in $home)"
if ! (cd data && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$home" \
	"$root/build-asan/source/application/talvora" -debug "$@"); then
	echo "talvora failed under the sanitizers; its logs are in $home" >&2
	trap - EXIT
	status=1
fi
exit "$status"

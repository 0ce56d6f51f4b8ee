#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer in build-asan, runs every
# test under them, then runs the game once on data/ with "-debug" and a temporary user folder.
# Opt-in: not part of ./test.sh. Extra arguments go to ctest (for example -R Lua).
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
export CCACHE_BASEDIR="$root"
jobs="${JOBS:-3}"
flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTALVORA_BENCH=OFF \
	-DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
	-DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined"
cmake --build build-asan -j "$jobs"
# Mesa's software rasteriser stays loaded to the end, so that its own statics, which it never frees when unloaded,
# are not taken for leaks (tools/keep-gl-driver.c). Preloaded before the sanitizer's runtime, which then skips the
# check that it comes first; the programs that the tests start get it too.
cc -shared -fPIC -O2 -o build-asan/keep-gl-driver.so tools/keep-gl-driver.c -ldl
export LD_PRELOAD="$root/build-asan/keep-gl-driver.so${LD_PRELOAD:+ $LD_PRELOAD}"
# g++ 12's LeakSanitizer follows the dynamic TLS blocks that __tls_get_addr hands out. In programs that drew with
# Mesa, run by ctest, it sometimes holds a record whose range is not a block ("DTLS 13 at 0x1e63-0x1800002f65") and
# crashes walking it at exit ("Tracer caught signal 11"), after the run. Without the interception those blocks are
# still scanned as the heap blocks they are, reached from the thread's vector of them: nothing more is taken for
# reachable, so no leak can hide.
export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_string_checks=1:verify_asan_link_order=0:intercept_tls_get_addr=0 ${ASAN_OPTIONS:-}"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0 ${LSAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1 ${UBSAN_OPTIONS:-}"

# A test with a sanitizer report exits with an error, so ctest lists it as failed.
status=0
(cd build-asan && ctest -j "$jobs" --output-on-failure --timeout 600 "$@") || status=1

home="$(mktemp -d)"
echo "Running talvora -debug on data/ with its user folder in $home"
if (cd data && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy XDG_DATA_HOME="$home" \
	"$root/build-asan/source/application/talvora" -debug); then
	rm -rf "$home"
else
	echo "talvora failed under the sanitizers; its logs stay in $home" >&2
	status=1
fi
exit "$status"

#!/usr/bin/env bash
# Builds everything with ThreadSanitizer in build-tsan and runs every test under it.
# Opt-in: not part of ./test.sh. Extra arguments go to ctest (for example -R Log).
#
# ThreadSanitizer sees only code built with it: against Debian's libtbb it takes the hand-overs inside
# oneTBB's scheduler for races. So the script first builds oneTBB itself, the version the machine has
# installed, from Debian's source package with -DTBB_SANITIZE=thread into build-tsan/onetbb, and builds
# the game against that. apt fetches the source through a private deb-src entry and lists kept in that
# folder, so the machine's own apt settings stay as they are; the library is built once and kept.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
export CCACHE_BASEDIR="$root"
jobs="${JOBS:-3}"

version="$(dpkg-query -W -f='${source:Version}' libtbb12)"
tbb="$root/build-tsan/onetbb"
tbbInstall="$tbb/install-$version"
if [ ! -f "$tbbInstall/lib/cmake/TBB/TBBConfig.cmake" ]; then
	echo "Building oneTBB $version with ThreadSanitizer in $tbb"
	rm -rf "$tbb"
	mkdir -p "$tbb/apt/sources.list.d" "$tbb/apt/lists/partial" "$tbb/source"
	codename="$(. /etc/os-release && echo "$VERSION_CODENAME")"
	cat >"$tbb/apt/sources.list.d/onetbb-source.sources" <<-EOF
		Types: deb-src
		URIs: http://deb.debian.org/debian
		Suites: $codename $codename-updates
		Components: main
		Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

		Types: deb-src
		URIs: http://deb.debian.org/debian-security
		Suites: $codename-security
		Components: main
		Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
	EOF
	apt=(apt-get -q -o "Dir::Etc::sourceparts=$tbb/apt/sources.list.d" -o Dir::Etc::sourcelist=/dev/null
		-o "Dir::State::lists=$tbb/apt/lists" -o Dir::Cache::pkgcache= -o Dir::Cache::srcpkgcache=
		-o "APT::Sandbox::User=$(id -un)")
	"${apt[@]}" update
	(cd "$tbb/source" && "${apt[@]}" source --only-source "onetbb=$version")
	cmake -S "$(find "$tbb/source" -mindepth 1 -maxdepth 1 -type d -name 'onetbb-*')" -B "$tbb/build" -G Ninja \
		-DCMAKE_BUILD_TYPE=RelWithDebInfo -DTBB_SANITIZE=thread -DTBB_TEST=OFF -DTBB_EXAMPLES=OFF -DTBB_STRICT=OFF \
		-DCMAKE_INSTALL_PREFIX="$tbbInstall"
	cmake --build "$tbb/build" -j "$jobs"
	cmake --install "$tbb/build"
fi

flags="-fsanitize=thread -fno-omit-frame-pointer"
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTALVORA_BENCH=OFF -DTBB_DIR="$tbbInstall/lib/cmake/TBB" \
	-DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
	-DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=thread"
cmake --build build-tsan -j "$jobs"
# The programs find the library through their run path; the path here also serves what they start.
export LD_LIBRARY_PATH="$tbbInstall/lib${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}"
# Mesa's software rasteriser (22.3) is built without ThreadSanitizer. With threads of its own it frees a frame's
# fence while the thread that signalled it is still on the fence's mutex and condition; the sanitizer reports that as
# a race in the driver, and its deadlock detector, left with a mutex it takes for held, stops the program on its own
# check ("!dd.isHeld"). The program's contexts therefore run the rasteriser with no threads (LP_NUM_THREADS=0, unless
# the environment sets it), as the pixel tests and the window programs the tests start do, which draws on the calling
# thread and keeps the detector on. A called_from_lib
# suppression for the driver is no way out: the sanitizer ends a program whose matched library is unloaded, as EGL
# does at exit.
export TSAN_OPTIONS="suppressions=$root/tests/tsan.supp second_deadlock_stack=1 ${TSAN_OPTIONS:-}"
cd build-tsan
# A test that reports a race exits with an error, so ctest lists it as failed.
ctest -j "$jobs" --output-on-failure --timeout 600 "$@"

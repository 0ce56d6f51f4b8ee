#!/bin/sh
# Builds the fuzz target of the script readers with clang, libFuzzer and the address sanitizer, and
# runs it. Usage: tests/fuzz/run.sh [seconds, default 300] [extra libFuzzer options...]
set -eu
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD="$ROOT/build-fuzz"
SECONDS_TO_RUN=${1:-300}
[ $# -gt 0 ] && shift
SANITIZE="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g"

export CCACHE_BASEDIR="$ROOT"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	-DCMAKE_CXX_FLAGS="$SANITIZE -fsanitize=fuzzer-no-link" \
	-DTALVORA_TESTS=OFF -DTALVORA_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j3 --target vantor_script vantor_core

clang++ -std=c++20 $SANITIZE -fsanitize=fuzzer -I"$ROOT/vantorlib" \
	"$ROOT/tests/fuzz/ScriptReaderFuzz.cpp" \
	"$BUILD/vantorlib/script/libvantor_script.a" "$BUILD/vantorlib/core/libvantor_core.a" \
	$(pkg-config --libs physfs) -lpthread -o "$BUILD/script_reader_fuzz"

CORPUS="$BUILD/corpus"
mkdir -p "$CORPUS"
cp "$ROOT/tests/fuzz/seeds/"* "$CORPUS/"
cd "$BUILD"
./script_reader_fuzz -max_total_time="$SECONDS_TO_RUN" -max_len=4096 -timeout=10 \
	-dict="$ROOT/tests/fuzz/script.dict" "$@" "$CORPUS"

#!/usr/bin/env bash
# Builds the fuzz targets with clang, libFuzzer and the address and undefined-behaviour sanitizers,
# and runs each one on its corpus, started from its seeds; two run at a time (FUZZ_PARALLEL).
# Usage: tests/fuzz/run.sh [seconds per target, default 300] [target...]
# Targets: script_reader command_packet synch_journal tcp_message localisation settings save_game cursor_file wave_file dds_reader asset_file x_file effect_file bitmap_font texture_file mesh_text
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
BUILD="$ROOT/build-fuzz"
SECONDS_TO_RUN=${1:-300}
[ $# -gt 0 ] && shift
TARGETS=("$@")
[ ${#TARGETS[@]} -gt 0 ] || TARGETS=(script_reader command_packet synch_journal tcp_message localisation settings save_game cursor_file wave_file dds_reader asset_file x_file effect_file bitmap_font texture_file mesh_text)
PARALLEL=${FUZZ_PARALLEL:-2}
# The file library keeps a stream of every file read from an archive.
export LSAN_OPTIONS="suppressions=$ROOT/tests/lsan.supp:print_suppressions=0 ${LSAN_OPTIONS:-}"
SANITIZE="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g"

export CCACHE_BASEDIR="$ROOT"
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
	-DCMAKE_C_FLAGS="$SANITIZE -fsanitize=fuzzer-no-link" \
	-DCMAKE_CXX_FLAGS="$SANITIZE -fsanitize=fuzzer-no-link" \
	-DTALVORA_TESTS=OFF -DTALVORA_BENCH=OFF -DTALVORA_FUZZ=ON >/dev/null
cmake --build "$BUILD" -j3 --target "${TARGETS[@]/#/fuzz_}"

# The data-language readers get the keywords as a dictionary.
dictionary() {
	case "$1" in
	script_reader|settings|save_game) echo "-dict=$ROOT/tests/fuzz/script.dict" ;;
	esac
}

# A saved game of the smallest world is longer than the other inputs.
max_len() {
	case "$1" in
	save_game) echo 65536 ;;
	*) echo 16384 ;;
	esac
}

run() {
	local target=$1 status=0
	local corpus="$BUILD/corpus/$target"
	mkdir -p "$corpus" "$BUILD/artifacts/$target"
	cp "$ROOT/tests/fuzz/seeds/$target/"* "$corpus/"
	echo "fuzz_$target: $SECONDS_TO_RUN seconds"
	# shellcheck disable=SC2046
	"$BUILD/tests/fuzz/fuzz_$target" -max_total_time="$SECONDS_TO_RUN" -max_len="$(max_len "$target")" -timeout=10 -rss_limit_mb=2048 \
		-artifact_prefix="$BUILD/artifacts/$target/" $(dictionary "$target") "$corpus" \
		>"$BUILD/fuzz_$target.log" 2>&1 || status=$?
	tail -n 2 "$BUILD/fuzz_$target.log"
	echo "fuzz_$target: exit $status (log: $BUILD/fuzz_$target.log)"
	echo "$status" >"$BUILD/fuzz_$target.status"
}

for target in "${TARGETS[@]}"; do
	while [ "$(jobs -rp | wc -l)" -ge "$PARALLEL" ]; do
		wait -n || true
	done
	run "$target" &
done
wait

failed=0
for target in "${TARGETS[@]}"; do
	[ "$(cat "$BUILD/fuzz_$target.status")" = 0 ] || { echo "FAILED: fuzz_$target"; failed=1; }
done
exit $failed

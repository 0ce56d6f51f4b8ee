#!/usr/bin/env bash
# Measures what CI pays for a fresh clone: a cold build and the whole suite, as ./test.sh runs them,
# on two jobs pinned to two cores. Prints wall and CPU times, the ten slowest tests and the ten
# slowest compile units.
#
#   tools/ci-budget.sh [REF] [-- CMAKE_OPTION...]
#
# REF is the commit to measure (default HEAD of this clone). The clone, its build and its empty
# ccache go into a temporary folder (under $TMPDIR), removed at the end unless KEEP=1.
# CORES (default 0,1) picks the cores and JOBS (default 2) the jobs of the build and the suite.
set -euo pipefail

here="$(cd "$(dirname "$0")/.." && pwd)"
ref="HEAD"
if [ $# -gt 0 ] && [ "$1" != "--" ]; then
  ref="$1"
  shift
fi
[ "${1:-}" = "--" ] && shift
cores="${CORES:-0,1}"
jobs="${JOBS:-2}"

"$here/tools/install-packages.sh"

work="$(mktemp -d "${TMPDIR:-/tmp}/ci-budget.XXXXXX")"
if [ "${KEEP:-0}" != 1 ]; then
  trap 'rm -rf "$work"' EXIT
fi
commit="$(git -C "$here" rev-parse --verify "$ref^{commit}")"
git clone --quiet --no-local --no-checkout "$here" "$work/src"
git -C "$work/src" checkout --quiet --detach "$commit"

# A cold ccache of its own, so that neither the shared cache nor its statistics are touched.
export CCACHE_DIR="$work/ccache"
export CCACHE_BASEDIR="$work/src"
mkdir -p "$CCACHE_DIR"

# Runs a command on the pinned cores; prints its wall, user and system seconds into the named file.
timed() {
  local out="$1"
  shift
  /usr/bin/time -f '%e %U %S' -o "$out" taskset -c "$cores" "$@"
}

cd "$work/src"
timed "$work/configure.time" cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release "$@" > "$work/configure.log"
if ! timed "$work/build.time" cmake --build build -j "$jobs" > "$work/build.log" 2>&1; then
  tail -n 40 "$work/build.log"
  echo "ci-budget: the build failed" >&2
  exit 1
fi
cd build
suite=0
timed "$work/suite.time" ctest --output-on-failure -j "$jobs" --timeout 300 > "$work/suite.log" 2>&1 || suite=$?

minutes() { awk -v s="$1" 'BEGIN { printf "%6.1f min", s / 60 }'; }
report() {
  local label="$1" file="$2" wall user sys
  read -r wall user sys < "$file"
  printf '%-10s wall %s   cpu %s (user %s, sys %s)\n' "$label" "$(minutes "$wall")" \
    "$(minutes "$(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }')")" "$(minutes "$user")" "$(minutes "$sys")"
}

echo "commit     $commit on cores $cores, $jobs jobs, cold ccache"
echo "targets    $(grep -c '^\[' "$work/build.log" || true) build steps"
report configure "$work/configure.time"
report build "$work/build.time"
report suite "$work/suite.time"
read -r cw _ < "$work/configure.time"
read -r bw _ < "$work/build.time"
read -r sw _ < "$work/suite.time"
echo "total      wall $(minutes "$(awk -v a="$cw" -v b="$bw" -v c="$sw" 'BEGIN { print a + b + c }')")"
grep -E '^[0-9]+% tests passed' "$work/suite.log" || true

echo
echo "slowest tests (seconds):"
grep -E '^ *[0-9]+/[0-9]+ Test +#[0-9]+: ' "$work/suite.log" |
  sed -E 's/^.*Test +#[0-9]+: ([^ ]+) .* ([0-9.]+) sec.*$/\2 \1/' | sort -rn | head -n 10 |
  awk '{ printf "  %8.1f  %s\n", $1, $2 }'

echo
echo "slowest compile units (seconds):"
# .ninja_log: start and end in milliseconds, then the output; the objects are the compile units.
awk -F'\t' '!/^#/ && $4 ~ /\.o$/ { t[$4] = ($2 - $1) / 1000 } END { for (o in t) printf "%.1f %s\n", t[o], o }' \
  .ninja_log | sort -rn | head -n 10 | awk '{ printf "  %8.1f  %s\n", $1, $2 }'

if [ "$suite" -ne 0 ]; then
  echo
  grep -A 40 'The following tests FAILED' "$work/suite.log" || tail -n 40 "$work/suite.log"
  echo "ci-budget: the suite failed" >&2
  exit "$suite"
fi

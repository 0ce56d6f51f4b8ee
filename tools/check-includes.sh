#!/usr/bin/env bash
# Checks that every source and header of vantorlib/, source/, tests/, bench/ and tools/ compiles on
# its own, with g++ and with clang++, syntax only: the unity build hides a missing include. A header
# that its own source includes first is checked through that source; any other header through a
# unit that includes it twice. Prints each file that fails with its first error and exits 1 when
# any does.
#
#   tools/check-includes.sh [FILE...]
#
# FILE... checks only those files (default: all of them). The checks run as a Ninja
# build in build-includes/ (OUT), each depending on the headers its file read, so a second run
# checks only what changed since; remove the folder to check everything again. The compilers'
# messages stay in OUT/gxx/ and OUT/clangxx/, a FILE.ok.log each. JOBS (default: the number of
# cores) compilers run at once; GXX and CLANGXX name the compilers (default g++ and clang++, both in
# tools/packages.txt).
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
mkdir -p "${OUT:-build-includes}"
out="$(cd "${OUT:-build-includes}" && pwd)"
jobs="${JOBS:-$(nproc)}"
folders=(vantorlib source tests bench tools)

gxx="${GXX:-g++}"
clangxx="${CLANGXX:-clang++}"
# The compiler's program, on which every check depends: an upgraded compiler checks everything again.
program() {
  local path
  if ! path="$(command -v "$1")"; then
    echo "check-includes: $1 is not installed (tools/install-packages.sh installs it)" >&2
    exit 2
  fi
  readlink -f "$path"
}
gxx_program="$(program "$gxx")"
clangxx_program="$(program "$clangxx")"

# The include folders and libraries the build gives its targets, and the path macros its CMake files
# define for tests, tools and benchmarks (any value compiles: they name folders and programs).
flags="-std=c++20 -fsyntax-only"
for folder in vantorlib source tests/support tests/source/lobbyserver/support bench tools/mapgen \
  tools/fontgen tools/screengen; do
  flags+=" -I$root/$folder"
done
for flag in $(pkg-config --cflags physfs lua5.1 libenet libsodium stb sdl2 vorbisfile libmpg123 \
  epoxy freetype2 fontconfig libpng sqlite3 libpq); do
  case "$flag" in
    # The compilers' own folders keep their place in the search order, as CMake leaves them.
    -I/usr/include | -I/usr/include/"$(gcc -dumpmachine)") ;;
    -I*) flags+=" -isystem ${flag#-I}" ;;
    *) flags+=" $flag" ;;
  esac
done
for macro in $(grep -ohE '\b[A-Z][A-Z0-9_]*="' CMakeLists.txt cmake/*.cmake \
  $(find "${folders[@]}" -name CMakeLists.txt) | sort -u); do
  flags+=" -D${macro%=\"}=\\\"\\\""
done

if [ $# -gt 0 ]; then
  files=("${@#./}")
else
  mapfile -t files < <(find "${folders[@]}" -name '*.h' | sort; find "${folders[@]}" -name '*.cpp' | sort)
fi

# The headers whose own source, also checked, includes them before anything else: "X.h" or, from an
# include folder, "folder/X.h" on the first line that is neither blank nor a comment.
declare -A covered
sources=()
headers=()
for file in "${files[@]}"; do
  if [[ "$file" == *.cpp ]]; then
    sources+=("$file")
  elif [[ "$file" == *.h ]]; then
    headers+=("$file")
  fi
done
if [ ${#sources[@]} -gt 0 ] && [ ${#headers[@]} -gt 0 ]; then
  while read -r header; do
    covered[$header]=1
  done < <(awk 'FNR == 1 { done = 0 } done { next } /^[[:space:]]*(\/\/.*)?$/ { next } {
    header = FILENAME; sub(/\.cpp$/, ".h", header)
    name = header; sub(/.*\//, "", name)
    included = header; sub(/^(vantorlib|source)\//, "", included)
    if ($0 == "#include \"" name "\"" || $0 == "#include \"" included "\"") print header
    done = 1 }' "${sources[@]}")
  # A header without its guard fails the unit that includes it twice.
  while read -r header; do
    unset "covered[$header]"
  done < <(grep -L '^#pragma once' "${headers[@]}" || true)
fi

ninja_file="$out/build.ninja"
stamps=()
units=()
{
  echo "builddir = $out"
  echo "flags = $flags"
  for rule in gxx clangxx; do
    echo "rule $rule"
    echo "  command = rm -f \$out && ${!rule} \$flags -MMD -MF \$out.d -MT \$out \$in >\$out.log 2>&1 && touch \$out"
    echo "  depfile = \$out.d"
    echo "  deps = gcc"
  done
  for file in "${files[@]}"; do
    if [ ! -f "$file" ]; then
      echo "check-includes: no file $file" >&2
      exit 2
    fi
    unit="$root/$file"
    if [[ "$file" == *.h ]]; then
      [ -n "${covered[$file]:-}" ] && continue
      unit="$out/units/$file.cpp"
      [ -f "$unit" ] || units+=("$file")
    fi
    for rule in gxx clangxx; do
      program="${rule}_program"
      echo "build $out/$rule/$file.ok: $rule $unit | ${!program}"
      stamps+=("$out/$rule/$file.ok")
    done
  done
  echo "build all: phony ${stamps[*]}"
  echo "default all"
} >"$ninja_file"
if [ ${#units[@]} -gt 0 ]; then
  mkdir -p "$out/units"
  (cd "$out/units" && printf '%s\n' "${units[@]%/*}" | sort -u | xargs mkdir -p)
  for file in "${units[@]}"; do
    printf '#include "%s"\n#include "%s"\n' "$root/$file" "$root/$file" >"$out/units/$file.cpp"
  done
fi

echo "Checking ${#files[@]} files with $gxx and $clangxx: ${#stamps[@]} compiler runs, $jobs at once"
ninja -f "$ninja_file" -k 0 -j "$jobs" >"$out/ninja.log" 2>&1 || true

failures=0
for stamp in "${stamps[@]}"; do
  [ -f "$stamp" ] && continue
  failures=$((failures + 1))
  rule="${stamp#"$out"/}"
  rule="${rule%%/*}"
  file="${stamp#"$out/$rule/"}"
  file="${file%.ok}"
  error="$(grep -m1 -E 'error|fatal' "$stamp.log" 2>/dev/null || echo "see $out/ninja.log")"
  error="${error#"$root"/}"
  echo "${!rule}: $file: ${error#"$file:"}"
done
if [ "$failures" -gt 0 ]; then
  echo "$failures checks failed; the compilers' messages are in $out/{gxx,clangxx}/FILE.ok.log" >&2
  exit 1
fi
echo "Every file compiles on its own with $gxx and $clangxx"

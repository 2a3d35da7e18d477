#!/bin/sh
# Every fuzz target built and run for a few seconds on its seed corpus
# (fuzz/corpus/<target>/, copied, since libFuzzer adds to the folder it is
# given) and once on the empty input, so a target that aborts at once, as on
# the empty input that libFuzzer runs first, fails here instead of going
# unnoticed. Skipped (77) with the reason where clang or its fuzzer runtime
# is missing.
#   tools/check-fuzz-targets.sh SOURCE_DIR BUILD_DIR [SECONDS] [JOBS]
set -eu
source=$(realpath "${1:?usage: tools/check-fuzz-targets.sh SOURCE_DIR BUILD_DIR [SECONDS] [JOBS]}")
build=${2:?usage: tools/check-fuzz-targets.sh SOURCE_DIR BUILD_DIR [SECONDS] [JOBS]}
seconds=${3:-3}
jobs=${4:-4}
scratch=$(mktemp -d "${TMPDIR:-/tmp}/graphroute-fuzz-check-XXXXXX")
trap 'rm -rf "$scratch"' EXIT

if ! command -v clang++ >/dev/null 2>&1; then
  echo "skipped: clang++ is not installed (Debian: clang)"
  exit 77
fi
printf '%s\n' '#include <cstdint>' '#include <cstddef>' \
  'extern "C" int LLVMFuzzerTestOneInput(const uint8_t*, size_t) { return 0; }' > "$scratch/probe.cpp"
if ! clang++ -fsanitize=fuzzer "$scratch/probe.cpp" -o "$scratch/probe" >"$scratch/probe.log" 2>&1; then
  echo "skipped: clang++ cannot link -fsanitize=fuzzer, its fuzzer runtime is missing (Debian: libclang-rt-dev)"
  exit 77
fi

cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
  -DGRAPHROUTE_SANITIZE=ON -DGRAPHROUTE_FUZZ=ON >"$scratch/configure.log" 2>&1 ||
  { cat "$scratch/configure.log"; exit 1; }
targets=""
for fuzzer in "$source"/fuzz/*_fuzzer.cpp; do
  name=${fuzzer##*/}
  targets="$targets ${name%.cpp}"
done
# shellcheck disable=SC2086  # the targets are words
cmake --build "$build" -j "$jobs" --target $targets >"$scratch/build.log" 2>&1 ||
  { tail -50 "$scratch/build.log"; exit 1; }

failed=0
: > "$scratch/empty"
for target in $targets; do
  corpus="$source/fuzz/corpus/${target%_fuzzer}"
  work="$scratch/$target"
  mkdir -p "$work/corpus"
  [ -d "$corpus" ] && cp "$corpus"/* "$work/corpus/" 2>/dev/null || true
  case $target in  # the words the README runs them with
    dot_graph_fuzzer) dict="-dict=$source/fuzz/dot.dict" ;;
    whole_program_fuzzer) dict="-dict=$source/fuzz/terminal.dict -max_len=1024" ;;
    *) dict="" ;;
  esac
  if ! "$build/$target" "$scratch/empty" >"$work/empty.log" 2>&1; then
    echo "FAIL: $target on the empty input:"; tail -20 "$work/empty.log"; failed=1; continue
  fi
  # shellcheck disable=SC2086  # no dictionary is no word
  if ! (cd "$work" && "$build/$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
          -print_final_stats=1 $dict "$work/corpus") >"$work/run.log" 2>&1; then
    echo "FAIL: $target on its seed corpus:"; tail -30 "$work/run.log"; failed=1; continue
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/run.log")
  echo "$target: ${runs:-?} runs in ${seconds} s, no finding"
done
exit $failed

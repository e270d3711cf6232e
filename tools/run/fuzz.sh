# SPDX-License-Identifier: GPL-3.0-or-later
# ./run fuzz [seconds] [target...]
# Builds the libFuzzer targets under fuzz/ with clang and runs each for the
# given time (default 180 s) on its seed corpus. A crash, leak or undefined
# behaviour stops the run; the input is left in the build folder's
# artifacts/ and belongs in fuzz/regressions/<target>/ once fixed, where the
# normal test run replays it.
FUZZ_SECONDS=180
if [ $# -gt 0 ] && [[ $1 =~ ^[0-9]+$ ]]; then
  FUZZ_SECONDS=$1
  shift
fi
FUZZ_BUILD=${DARADAZEV_FUZZ_BUILD_DIR:-$ROOT/build-fuzz}
cmake -S "$ROOT/fuzz" -B "$FUZZ_BUILD" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$FUZZ_BUILD" --parallel "$(nproc)"

# A unit is allowed a generous time: the run is niced and this machine may
# be busy with builds, which stalls the fuzzer without any fault of ours.
# Longest input per target: big enough for many lines and the loader's
# 64 KiB buffer boundary (the first byte can move the text there), small
# enough to keep the rate up.
declare -A FUZZ_MAX_LEN=([puzzle_loader]=16384 [profile]=4096)
FUZZ_TARGETS=("$@")
if [ ${#FUZZ_TARGETS[@]} -eq 0 ]; then
  for seeds in "$ROOT"/fuzz/corpus/*/; do
    target=$(basename "$seeds")
    [ -x "$FUZZ_BUILD/${target}_fuzzer" ] && FUZZ_TARGETS+=("$target")
  done
fi

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
fuzz_failed=()
for target in "${FUZZ_TARGETS[@]}"; do
  work="$FUZZ_BUILD/corpus/$target"
  artifacts="$FUZZ_BUILD/artifacts/$target/"
  mkdir -p "$work" "$artifacts"
  echo "Fuzzing $target for ${FUZZ_SECONDS}s (corpus $work)"
  # One target at a time, at the lowest priority: others build on this
  # machine too.
  if ! nice -n 19 "$FUZZ_BUILD/${target}_fuzzer" \
      -max_total_time="$FUZZ_SECONDS" -max_len="${FUZZ_MAX_LEN[$target]:-4096}" \
      -timeout=120 -rss_limit_mb=2048 -print_final_stats=1 \
      -artifact_prefix="$artifacts" "$work" "$ROOT/fuzz/corpus/$target" \
      >"$FUZZ_BUILD/$target.log" 2>&1; then
    fuzz_failed+=("$target")
    tail -n 60 "$FUZZ_BUILD/$target.log"
  else
    grep -E '^(stat::number_of_executed_units|stat::peak_rss_mb|Done)' "$FUZZ_BUILD/$target.log" || true
  fi
done
if [ ${#fuzz_failed[@]} -gt 0 ]; then
  echo "Fuzzing found failures in: ${fuzz_failed[*]} (inputs in $FUZZ_BUILD/artifacts/)" >&2
  exit 1
fi
echo "Fuzzing: no failure in ${#FUZZ_TARGETS[@]} target(s)."

#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer (build/fuzz) and runs each for a number of
# seconds (default 60), one core each and at most FUZZ_JOBS (default 3) at a time; prints per target
# the executions run and the findings. A finding stays in build/fuzz/findings/<target>/ with its
# minimised form (min-*); fix it and add the minimised input to fuzz/crashes/<target>/.
#   bash scripts/fuzz.sh [seconds] [target...]     (targets: the names of fuzz/CMakeLists.txt)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift || true
jobs=${FUZZ_JOBS:-3}
TALVOR_FUZZ=1 bash "$root/scripts/setup.sh"
build="$root/build/fuzz"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++-14 \
      -DCMAKE_C_COMPILER=clang-14 -DTALVOR_FUZZ=ON -DTALVOR_TESTS=OFF >/dev/null
targets=("$@")
if ((${#targets[@]} == 0)); then
  read -r -a targets <<<"$(sed -n 's/^set(TALVOR_FUZZ_READERS \(.*\))$/\1/p' "$root/fuzz/CMakeLists.txt")"
fi
cmake --build "$build" --parallel "$jobs" --target "${targets[@]/#/fuzz_}"

# Runs one target for the given seconds; a run that stops at a finding is started again for the
# time left. Writes "<executions> <findings>" to the target's summary file.
run_target() {
  local t=$1 bin="$build/bin/fuzz_$1" work="$build/corpus/$1" found="$build/findings/$1" log="$build/logs/$1.log"
  mkdir -p "$work" "$found" "$build/logs"
  : >"$log"
  local seeds=("$root/fuzz/corpus/$t")
  [[ -d "$root/fuzz/crashes/$t" ]] && seeds+=("$root/fuzz/crashes/$t")
  local end=$((SECONDS + seconds)) execs=0
  while ((SECONDS < end)); do
    local left=$((end - SECONDS)) run="$build/logs/$t.run"
    "$bin" -max_total_time="$left" -timeout=1 -rss_limit_mb=2048 -malloc_limit_mb=512 -print_final_stats=1 \
      -dict="$root/fuzz/talvor.dict" -artifact_prefix="$found/" "$work" "${seeds[@]}" >"$run" 2>&1 || true
    cat "$run" >>"$log"
    local n
    n=$(sed -n 's/^stat::number_of_executed_units: *//p' "$run" | tail -1)
    if [[ -z "$n" ]]; then  # stopped at a finding: the last status line tells how far it got
      n=$(grep -o '^#[0-9]*' "$run" | tail -1 | tr -d '#')
    fi
    execs=$((execs + ${n:-0}))
    # A run that stops before it has read its corpus stops on a seed (an unfixed reproducer):
    # running again finds nothing new.
    grep -q 'INITED' "$run" || break
  done
  # The first few findings are minimised (one fault tends to be found many times).
  local count=0
  for f in "$found"/crash-* "$found"/leak-* "$found"/timeout-* "$found"/oom-*; do
    [[ -e "$f" ]] || continue
    count=$((count + 1))
    local min="$found/min-$(basename "$f")"
    ((count <= 3)) && [[ ! -e "$min" ]] && { "$bin" -minimize_crash=1 -max_total_time=10 -timeout=1 \
      -rss_limit_mb=2048 -malloc_limit_mb=512 -exact_artifact_path="$min" "$f" >/dev/null 2>&1 || true; }
  done
  echo "$execs $count" >"$build/logs/$t.summary"
}

running=0
for t in "${targets[@]}"; do
  run_target "$t" &
  running=$((running + 1))
  if ((running >= jobs)); then
    wait -n || true
    running=$((running - 1))
  fi
done
wait || true

printf '%-12s %14s %9s\n' target executions findings
for t in "${targets[@]}"; do
  read -r execs count <"$build/logs/$t.summary"
  printf '%-12s %14s %9s\n' "$t" "$execs" "$count"
  for f in "$build/findings/$t"/crash-* "$build/findings/$t"/leak-* "$build/findings/$t"/timeout-* \
           "$build/findings/$t"/oom-*; do
    [[ -e "$f" ]] || continue
    echo "  $(basename "$f")"
  done
done
grep -h -E '^==invariant==|^SUMMARY: |ERROR: libFuzzer' "$build"/logs/*.log 2>/dev/null | sort | uniq -c || true

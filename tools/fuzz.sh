#!/usr/bin/env bash
# Runs the fuzzers of `make fuzz` and prints the executions of each.
#   tools/fuzz.sh <fuzz build folder> <seconds per target> [runs per target] [targets...]
# Each fuzzer starts from its kept corpus (tests/fuzz/corpus/<target>/) and
# the inputs that once failed (tests/fuzz/regressioni/<target>/); what it
# adds to the corpus goes to <build>/corpus/<target>/ (copy the few worth
# keeping with libFuzzer's -merge=1). A crash, hang, leak or sanitizer report
# is written into tests/fuzz/regressioni/<target>/, to be mended and kept.
# PARALLELO fuzzers run at once (default 2: the machine is shared).
set -uo pipefail
cd "$(dirname "$0")/.."
BUILD=$1
TEMPO=$2
ESECUZIONI=${3:-0}
shift 3 2>/dev/null || shift $#
PARALLELO=${PARALLELO:-2}
if [ $# -gt 0 ]; then
  bersagli=("$@")
else
  mapfile -t bersagli <"$BUILD/bersagli_fuzz.txt"
fi
mkdir -p "$BUILD/log-fuzz"

esegui() {
  local b=$1
  local lavoro="$BUILD/corpus/$b" regressioni="tests/fuzz/regressioni/$b"
  mkdir -p "$lavoro" "$regressioni" "tests/fuzz/corpus/$b"
  local limite=()
  [ "$ESECUZIONI" -gt 0 ] && limite=(-runs="$ESECUZIONI")
  "$BUILD/bin/fuzz_$b" -max_total_time="$TEMPO" "${limite[@]}" -timeout=10 -rss_limit_mb=2048 \
    -max_len=65536 -dict=tests/fuzz/xml.dict -print_final_stats=1 \
    -artifact_prefix="$regressioni/" "$lavoro" "tests/fuzz/corpus/$b" "$regressioni" \
    >"$BUILD/log-fuzz/$b.log" 2>&1
  echo $? >"$BUILD/log-fuzz/$b.rc"
}

attivi=0
for b in "${bersagli[@]}"; do
  esegui "$b" &
  attivi=$((attivi + 1))
  if [ "$attivi" -ge "$PARALLELO" ]; then
    wait -n
    attivi=$((attivi - 1))
  fi
done
wait

# Each target says whether it reached the runs asked or was stopped by the
# time limit first, so that a run cut by TEMPO is never read as complete.
printf '%-22s %12s %9s %10s  %-22s %s\n' target executions seconds exec/s stopped result
guasti=0
for b in "${bersagli[@]}"; do
  log="$BUILD/log-fuzz/$b.log"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  runs=${runs:-0}
  secondi=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)
  [ -n "$secondi" ] || secondi=$TEMPO
  al_secondo=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  [ -n "$al_secondo" ] || al_secondo=$(( runs / (secondi > 0 ? secondi : 1) ))
  rc=$(cat "$BUILD/log-fuzz/$b.rc" 2>/dev/null || echo 1)
  if [ "$ESECUZIONI" -gt 0 ] && [ "$runs" -ge "$ESECUZIONI" ]; then
    arresto="runs reached"
  elif [ "$ESECUZIONI" -gt 0 ]; then
    arresto="TIME, runs NOT reached"
  else
    arresto="time"
  fi
  esito="no crash"
  if [ "$rc" != 0 ]; then
    esito="FAILED (rc $rc, see $log)"
    arresto="-"
    guasti=$((guasti + 1))
  fi
  printf '%-22s %12s %9s %10s  %-22s %s\n' "$b" "$runs" "$secondi" "$al_secondo" "$arresto" "$esito"
done
if [ "$ESECUZIONI" -gt 0 ]; then
  raggiunti=0
  for b in "${bersagli[@]}"; do
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$BUILD/log-fuzz/$b.log" | tail -1)
    [ "${runs:-0}" -ge "$ESECUZIONI" ] && raggiunti=$((raggiunti + 1))
  done
  echo "$raggiunti of ${#bersagli[@]} targets reached $ESECUZIONI runs"
fi
[ "$guasti" -eq 0 ]

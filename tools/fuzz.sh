#!/usr/bin/env bash
# Runs the fuzzers of `make fuzz` and prints the executions of each.
#   tools/fuzz.sh <fuzz build folder> <seconds per target> [runs per target] [targets...]
# Each fuzzer starts from its kept corpus (tests/fuzz/corpus/<target>/) and
# the inputs that once failed (tests/fuzz/regressioni/<target>/); what it
# adds to the corpus goes to <build>/corpus/<target>/ (copy the few worth
# keeping with libFuzzer's -merge=1). A crash, hang, leak or sanitizer report
# is written into tests/fuzz/regressioni/<target>/, to be mended and kept.
# PARALLELO fuzzers run at once (default 2: the machine is shared).
# PROCESSI workers run each target (default 1), each from a seed of its own
# and for its share of the runs asked, into the same corpus: for a slow
# target (one that saves whole jobs for each input) the runs are their sum.
set -uo pipefail
cd "$(dirname "$0")/.."
BUILD=$1
TEMPO=$2
ESECUZIONI=${3:-0}
shift 3 2>/dev/null || shift $#
PARALLELO=${PARALLELO:-2}
PROCESSI=${PROCESSI:-1}
# Every input writes and reads files: with ASan's default quarantine of
# 256 MB each process walks through fresh memory and runs three times
# slower. 16 MB still holds what one input frees, so a use after free within
# an input is still caught.
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=16}
if [ $# -gt 0 ]; then
  bersagli=("$@")
else
  mapfile -t bersagli <"$BUILD/bersagli_fuzz.txt"
fi
mkdir -p "$BUILD/log-fuzz"

# One worker of a target: its log and exit code carry its number.
lavora() {
  local b=$1 n=$2 runs=$3
  local lavoro="$BUILD/corpus/$b" regressioni="tests/fuzz/regressioni/$b"
  local limite=()
  [ "$runs" -gt 0 ] && limite=(-runs="$runs")
  # An input slower than the timeout is a hang, kept in regressioni/; one
  # merely slow, on a machine others share, says more about the machine than
  # about the reader, and is not written there (-report_slow_units).
  "$BUILD/bin/fuzz_$b" -max_total_time="$TEMPO" "${limite[@]}" -timeout=10 -report_slow_units=1000000 \
    -rss_limit_mb=2048 \
    -max_len=65536 -dict=tests/fuzz/xml.dict -print_final_stats=1 \
    -artifact_prefix="$regressioni/" "$lavoro" "tests/fuzz/corpus/$b" "$regressioni" \
    >"$BUILD/log-fuzz/$b.$n.log" 2>&1
  echo $? >"$BUILD/log-fuzz/$b.$n.rc"
}

esegui() {
  local b=$1
  mkdir -p "$BUILD/corpus/$b" "tests/fuzz/regressioni/$b" "tests/fuzz/corpus/$b"
  rm -f "$BUILD/log-fuzz/$b".*.log "$BUILD/log-fuzz/$b".*.rc
  local quota=$(( (ESECUZIONI + PROCESSI - 1) / PROCESSI ))
  for n in $(seq 1 "$PROCESSI"); do
    lavora "$b" "$n" "$quota" &
  done
  wait
}

# The sum of one statistic over a target's workers.
somma() {
  local b=$1 voce=$2 totale=0 v
  for log in "$BUILD/log-fuzz/$b".*.log; do
    v=$(sed -n "s/^stat::$voce: *//p" "$log" | tail -1)
    totale=$((totale + ${v:-0}))
  done
  echo "$totale"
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
  runs=$(somma "$b" number_of_executed_units)
  secondi=0
  rc=0
  for log in "$BUILD/log-fuzz/$b".*.log; do
    s=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)
    [ -n "$s" ] || s=$TEMPO
    [ "$s" -gt "$secondi" ] && secondi=$s
    r=$(cat "${log%.log}.rc" 2>/dev/null || echo 1)
    [ "$r" != 0 ] && rc=$r
  done
  al_secondo=$(( runs / (secondi > 0 ? secondi : 1) ))
  if [ "$ESECUZIONI" -gt 0 ] && [ "$runs" -ge "$ESECUZIONI" ]; then
    arresto="runs reached"
  elif [ "$ESECUZIONI" -gt 0 ]; then
    arresto="TIME, runs NOT reached"
  else
    arresto="time"
  fi
  esito="no crash"
  if [ "$rc" != 0 ]; then
    esito="FAILED (rc $rc, see $BUILD/log-fuzz/$b.*.log)"
    arresto="-"
    guasti=$((guasti + 1))
  fi
  printf '%-22s %12s %9s %10s  %-22s %s\n' "$b" "$runs" "$secondi" "$al_secondo" "$arresto" "$esito"
done
if [ "$ESECUZIONI" -gt 0 ]; then
  raggiunti=0
  for b in "${bersagli[@]}"; do
    [ "$(somma "$b" number_of_executed_units)" -ge "$ESECUZIONI" ] && raggiunti=$((raggiunti + 1))
  done
  echo "$raggiunti of ${#bersagli[@]} targets reached $ESECUZIONI runs"
fi
[ "$guasti" -eq 0 ]

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-2.0-or-later
# Runs every fuzz program of the build folder $1 for $2 seconds each (default 60), from
# its seed corpus in tests/fuzz/corpus/<target>; the growing corpus stays in the build
# folder. Prints executions per target; exits non-zero when any target found something
# (the input that did it is under <build>/fuzz-findings/<target>/).
set -uo pipefail
build=${1:-build-fuzz}
seconds=${2:-60}
cd "$(dirname "$0")/.."
status=0
shopt -s nullglob
for program in "$build"/fuzz_*; do
  [ -f "$program" ] && [ -x "$program" ] || continue
  name=$(basename "$program")
  corpus="$build/fuzz-corpus/$name"
  findings="$build/fuzz-findings/$name/"
  log="$build/fuzz-logs/$name.log"
  mkdir -p "$corpus" "$findings" "$(dirname "$log")"
  seeds="tests/fuzz/corpus/$name"
  [ -d "$seeds" ] || seeds=""
  "$program" -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$findings" \
    "$corpus" $seeds >"$log" 2>&1
  rc=$?
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' || true)
  if [ $rc -eq 0 ]; then
    echo "$name: ${runs:-?} executions, no findings"
  else
    echo "$name: FINDING after ${runs:-?} executions (exit $rc), see $log and $findings"
    grep -m5 -E 'ERROR|property broken|SUMMARY' "$log" || true
    status=1
  fi
done
exit $status

#!/usr/bin/env bash
# The programs' switches without a display: the test build answers calls
# on standard input; the release build refuses the command mode.
# Usage: program-switches.sh HOOKS_PROGRAM PROGRAM PROGRAM_HAS_HOOKS(0|1)
set -u
hooks=$1 program=$2 program_has_hooks=$3
fail=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data"

check() {  # name expected actual
  if [ "$2" != "$3" ]; then
    echo "FAIL $1"; echo "  expected: $2"; echo "  actual:   $3"; fail=1
  else
    echo "ok   $1"
  fi
}

out=$(printf '%s\n' '{"label":"main","command":"ping","args":{}}' 'garbage' \
        '{"label":"audience","command":"dispatch","args":{"request":"{}"}}' \
        '{"label":"main","command":"ping","args":{}}' \
        '{"label":"main","command":"take_launch_document","args":{}}' \
        '{"label":"main","command":"take_launch_documentz","args":{}}' | timeout 120 "$hooks" --command-mode)
status=$?
check "command mode exits 0" 0 "$status"
check "command mode replies" \
  '{"ok":"Corvane Dravo 3.14159.0"}|{"err":"line 2: the line is not JSON: expected value at line 1 column 1"}|{"err":"command dispatch is not allowed in window audience"}|{"ok":"Corvane Dravo 3.14159.0"}|{"err":"not supported on this platform"}|{"err":"command take_launch_documentz not found"}' \
  "$(printf '%s' "$out" | paste -sd'|')"

printf 'cancel\n' > "$work/answers"
out=$(printf '%s\n' '{"label":"main","command":"ping"}' | timeout 120 "$hooks" --command-mode --dialog-answers "$work/answers")
check "dialog answers accepted" '{"ok":"Corvane Dravo 3.14159.0"}' "$out"

if [ "$program_has_hooks" = 0 ]; then
  err=$(printf '%s\n' '{"label":"main","command":"ping"}' | timeout 120 "$program" --command-mode 2>&1 >/dev/null)
  status=$?
  check "release build refuses the command mode" 2 "$status"
  check "release build says why" "corvane-dravo: the command mode is only in test builds" "$err"
  out=$(timeout 120 "$program" --dialog-answers "$work/answers" </dev/null 2>/dev/null)
  check "release build refuses dialog answers" 2 "$?"
  timeout 120 "$program" --automation </dev/null >/dev/null 2>&1
  check "release build refuses automation" 2 "$?"
fi
exit $fail

#!/usr/bin/env bash
# The program's self-test mode ("--smoke") on the real page: each row starts
# the program with fresh HOME and XDG folders (and its own session bus and
# virtual display), then checks the exit code, the verdict line on the
# standard streams and in the CORVANE_SMOKE_OUT file, and what the run left.
# Usage: self-test.sh PROGRAM CORPUS_DIR
set -u
program=$(realpath "$1")
corpus=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
ok() { echo "ok   $1"; }
bad() { echo "FAIL $1"; shift; for line in "$@"; do echo "  $line"; done; fail=1; }

# run ROW [ARGS...]: one run in $work/ROW with fresh folders; sets code, out,
# err (the verdict lines) and file (the report file's whole text).
run() {
  local row=$1; shift
  dir=$work/$row
  mkdir -p "$dir/home"
  run_in "$@"
}
# The same folders again.
run_in() {
  (
    cd "$dir" || exit 99
    export HOME="$dir/home" XDG_DATA_HOME="$dir/home/data" XDG_CONFIG_HOME="$dir/home/config" \
      XDG_CACHE_HOME="$dir/home/cache" XDG_STATE_HOME="$dir/home/state" GTK_A11Y=none
    export CORVANE_SMOKE_OUT=${SMOKE_OUT:-$dir/out.txt}
    [ -n "${SMOKE_PDF:-}" ] && export CORVANE_SMOKE_PDF=$SMOKE_PDF
    timeout 200 dbus-run-session -- xvfb-run -a -s "-screen 0 1920x1080x24" "$program" --smoke "$@" \
      > "$dir/stdout" 2> "$dir/stderr"
  )
  code=$?
  # The accessibility bus the session bus starts writes a line of its own.
  out=$(grep -v '^SpiRegistry daemon' "$dir/stdout")
  err=$(grep -E '^smoke: ' "$dir/stderr")
  file=$(cat "${SMOKE_OUT:-$dir/out.txt}" 2>/dev/null; echo x)
  file=${file%x}
}
expect_ok_line() {  # name
  case "$out" in
    "ok Corvane Dravo 3.14159.0 | "*"Corvane Dravo"*) ;;
    *) bad "$1: the verdict line" "stdout: $out" "stderr: $(tail -n 5 "$dir/stderr")"; return ;;
  esac
  if [ "$file" != "$out"$'\n' ]; then bad "$1: the report file holds the line" "file: $file"; return; fi
  ok "$1"
}

# No documents: the page's own report.
run none
if [ "$code" = 0 ]; then expect_ok_line "no documents: exit 0 and the verdict"; else bad "no documents: exit $code" "$err"; fi

# One document: opened into the main window, on the recent list.
run one "$corpus/minimal.pptx"
abs=$corpus/minimal.pptx
recent=$dir/home/data/dev.corvane.dravo/recent.json
if [ "$code" = 0 ]; then
  expect_ok_line "one document: exit 0 and the verdict"
  grep -qF "\"$abs\"" "$recent" && ok "one document: on the recent list" || bad "one document: recent list" "$(cat "$recent")"
else
  bad "one document: exit $code" "$err"
fi

# Two documents: a window each, the second closed through its guard.
run two "$corpus/minimal.pptx" "$corpus/default.pptx"
if [ "$code" = 0 ]; then
  [[ "$out" == *"windows doc-1+main → doc-1 closed, main kept"* ]] && ok "two documents: the window test" \
    || bad "two documents: the window line" "$out"
else
  bad "two documents: exit $code" "$err"
fi

# A PDF first: A4 portrait.
mkdir -p "$work/pdf"
SMOKE_PDF=$work/pdf/a4.pdf run pdf
if [ "$code" = 0 ]; then
  size=$(pdfinfo "$work/pdf/a4.pdf" 2>&1 | sed -n 's/^Page size: *//p')
  case "$size" in
    "595.28 x 841.89 pts"*|"595 x 842 pts"*) ok "PDF: an A4 page ($size)" ;;
    *) bad "PDF: page size" "$size" ;;
  esac
else
  bad "PDF: exit $code" "$err"
fi

# A damaged document: the first-document check fails after its wait.
head -c 300 "$corpus/minimal.pptx" > "$work/damaged.pptx"
run damaged "$work/damaged.pptx"
expected_start="smoke: FAIL page script: open with a file: window title "
if [ "$code" = 1 ] && [[ "$err" == "$expected_start"* ]] && [ "$file" = "$err"$'\n' ]; then
  ok "damaged document: exit 1 and the failure line"
else
  bad "damaged document: exit $code" "stderr: $err" "file: $file"
fi
damaged_err=$err

# The report file in a folder that cannot be written: the same verdict. A
# user who writes anywhere gets a folder that is a plain file instead.
mkdir -p "$work/locked"
chmod 0555 "$work/locked"
target=$work/locked/out.txt
if [ -w "$work/locked" ]; then
  : > "$work/plain-file"
  target=$work/plain-file/out.txt
fi
SMOKE_OUT=$target run locked "$work/damaged.pptx"
if [ "$code" = 1 ] && [ "$err" = "$damaged_err" ] && [ ! -e "$target" ]; then
  ok "unwritable report file: same verdict and code"
else
  bad "unwritable report file: exit $code" "$err" "expected: $damaged_err"
fi
chmod 0755 "$work/locked"

# A second run on the same folders: the same verdict.
dir=$work/none
run_in
if [ "$code" = 0 ]; then expect_ok_line "second run on the same folders"; else bad "second run: exit $code" "$err"; fi

exit $fail

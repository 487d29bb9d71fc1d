#!/usr/bin/env bash
# The file commands in the test build's command mode, each dialog answered
# by a line of the answers file; a save stopped by a file-size limit.
# Usage: command-mode-files.sh HOOKS_PROGRAM CORPUS_FILE
set -u
hooks=$1 corpus=$2
fail=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data"
mkdir -p "$work/docs"
cp "$corpus" "$work/docs/a.pptx"

check() {  # name expected actual
  if [ "$2" != "$3" ]; then
    echo "FAIL $1"; echo "  expected: $2"; echo "  actual:   $3"; fail=1
  else
    echo "ok   $1"
  fi
}

# One call, its dialog answered by the given line. Calls of one run go on
# at once, so each run here makes one.
one() {  # answer call-json
  printf '%s\n' "$1" > "$work/answers"
  printf '%s\n' "$2" | timeout 120 "$hooks" --command-mode --dialog-answers "$work/answers"
}

# The window's core opens the file; the answer is its name and the core's
# reply, without the file's bytes.
check "open hands the file to the window's core" "a.pptx opened False" \
  "$(one "$work/docs/a.pptx" '{"label":"main","command":"open_file_dialog","args":{"dialog":{"title":"Open"}}}' |
     python3 -c 'import json,sys; a=json.load(sys.stdin)["ok"]; print(a["name"], a["reply"]["ok"]["type"], "bytesBase64" in a)')"
check "save of an unbound window asks and writes" \
  "{\"ok\":{\"path\":\"$work/docs/new.pptx\",\"name\":\"new.pptx\"}}" \
  "$(one "$work/docs/new.pptx" '{"label":"doc-1","command":"save_file","args":{"suggestedName":"new.pptx","bytesBase64":"bmV3","saveAs":false}}')"
check "the bytes written" "new" "$(cat "$work/docs/new.pptx")"
check "a web address is no file" '{"err":"the dialog returned a non-file path"}' \
  "$(one "https://example.test/a.pptx" '{"label":"doc-1","command":"open_file_dialog","args":{}}')"
check "a file address is its path" '{"ok":{"name":"new.pptx","reply":{"err":{"code":"invalid_file","message":"cannot read .pptx: zip error: not a zip archive (no end of central directory record)"}}}}' \
  "$(one "file://$work/docs/new.pptx" '{"label":"doc-1","command":"open_file_dialog","args":{}}')"
check "a cancelled save answers null" '{"ok":null}' \
  "$(one cancel '{"label":"doc-1","command":"save_file","args":{"suggestedName":"x.pptx","bytesBase64":"bmV3","saveAs":true}}')"
check "three dialog texts are refused" \
  '{"err":"command open_file_dialog: invalid value for dialog: invalid length 3, expected 2 elements in sequence"}' \
  "$(one cancel '{"label":"doc-1","command":"open_file_dialog","args":{"dialog":["a","b","c"]}}')"
check "the recent list" "$work/docs/new.pptx $work/docs/a.pptx" \
  "$(python3 -c 'import json,sys; print(" ".join(e["path"] for e in json.load(open(sys.argv[1]))))' "$work/data/dev.corvane.dravo/recent.json")"

# A save that the file-size limit stops: the old file stays as it was, and
# no temporary file is left beside it.
head -c 4096 /dev/zero | tr '\0' 'o' > "$work/docs/old.pptx"
cp "$work/docs/old.pptx" "$work/old.copy"
big=$(head -c 65536 /dev/zero | base64 -w0)
printf '%s\n' "$work/docs/old.pptx" > "$work/answers"
out=$( (ulimit -f 32; printf '%s\n' \
  "{\"label\":\"main\",\"command\":\"save_file\",\"args\":{\"suggestedName\":\"old.pptx\",\"bytesBase64\":\"$big\",\"saveAs\":true}}" \
  | timeout 120 "$hooks" --command-mode --dialog-answers "$work/answers") )
check "a write cut short fails" '{"err":"i/o error: File too large"}' "$out"
cmp -s "$work/docs/old.pptx" "$work/old.copy"
check "the old file is unchanged" 0 "$?"
check "nothing is left beside it" "a.pptx new.pptx old.pptx" "$(ls -A "$work/docs" | paste -sd' ')"
exit $fail

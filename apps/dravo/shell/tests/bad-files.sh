#!/usr/bin/env bash
# Files that are not presentations in the real program: a text file named
# fake.pptx handed over at start, and a deck cut in half and a word
# processor's document named report.pptx, each chosen with Ctrl+O in a
# window that holds a saved deck. Each is named in a notice that says what
# is wrong in words, with the reader's detail under it; the window keeps
# what it showed and no other window opens for the file. WebDriver
# starts the program so that its page can be read; the keys and the file
# dialog are typed with xdotool.
# Usage: bad-files.sh PROGRAM DECK.pptx   (under an X server and a session bus)
set -u
program=$1
deck=$2
work=$(mktemp -d)
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
mkdir -p "$work/docs"
cp "$deck" "$work/docs/deck.pptx"
printf 'Meeting notes, not a slide deck.\n' > "$work/docs/fake.pptx"
head -c "$(( $(stat -c %s "$deck") / 2 ))" "$deck" > "$work/docs/truncated.pptx"
python3 - "$work/docs/report.pptx" <<'PY'
import sys, zipfile
main = "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"
rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument"
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("[Content_Types].xml", '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">'
               '<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>'
               f'<Override PartName="/word/document.xml" ContentType="{main}"/></Types>')
    z.writestr("_rels/.rels", '<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">'
               f'<Relationship Id="rId1" Type="{rel}" Target="word/document.xml"/></Relationships>')
    z.writestr("word/document.xml", '<w:document xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/'
               'main"><w:body><w:p><w:r><w:t>The quarterly report</w:t></w:r></w:p></w:body></w:document>')
PY
. "$(dirname "$0")/webdriver-lib.sh"
trap 'stop_driver; rm -rf "$work"' EXIT
start_driver
windows() { xdotool search --onlyvisible --name 'Corvane Dravo$' 2>/dev/null | wc -l; }
notice() {  # file name: the notice's text and its detail, or nothing
  run "const n = [...document.querySelectorAll('[role=alert]')].find((a) => a.textContent.includes('$1'));
       return n ? n.querySelector('span > span').textContent + ' | ' + (n.querySelector('[data-testid=toast-detail]')?.textContent ?? '').replace(/:.*/, '') : '';"
}
# Types PATH into the Open dialog's location entry and accepts it; fails when
# the dialog is still open after five tries. A path typed straight into the
# file list opens the entry on its first "/", and on a loaded machine the key
# after it can be lost (the dialog then looks for "/mp/…"), so the entry is
# opened with Ctrl+L first and the whole path typed again while the dialog
# stays.
accept_path() {
  for _ in $(seq 5); do
    xdotool key --clearmodifiers ctrl+l && xdotool key --clearmodifiers ctrl+a \
      && xdotool type --delay 20 "$1" && sleep 0.3 && xdotool key Return
    for _ in $(seq 100); do
      xdotool search --onlyvisible --name '^Open$' > /dev/null 2>&1 || return 0
      sleep 0.1
    done
  done
  return 1
}
detail() {  # file name: the whole detail of its notice
  run "const n = [...document.querySelectorAll('[role=alert]')].find((a) => a.textContent.includes('$1'));
       return n?.querySelector('[data-testid=toast-detail]')?.textContent ?? '';"
}
said() { printf '\xe2\x80\x9c%s\xe2\x80\x9d could not be opened: it is not a presentation, or the file is damaged. | cannot read .pptx' "$1" | json_quote; }

# --- the program started with the text file ---
new_session "[\"--automation\",\"$work/docs/fake.pptx\"]"
wait_for 'document.querySelector("[data-testid=canvas-area]")'
wait_for '[...document.querySelectorAll("[role=alert]")].some((a) => a.textContent.includes("fake.pptx"))' 600 \
  || echo "FAIL no notice for fake.pptx"
check "the text file's notice" "$(said fake.pptx)" "$(notice fake.pptx)"
check "one window, showing no document" "1" "$(windows)"
check "the window's document" '"Untitled"' "$(run 'return document.querySelector("[data-testid=doc-name]").textContent;')"
curl -s --max-time 30 -X DELETE "$base" > /dev/null
for _ in $(seq 100); do [ "$(windows)" = "0" ] && break; sleep 0.1; done

# --- a saved deck, then Ctrl+O with the cut deck ---
new_session "[\"--automation\",\"$work/docs/deck.pptx\"]"
wait_for 'document.querySelector("[data-testid=canvas-area]")'
win=
for _ in $(seq 300); do
  win=$(xdotool search --onlyvisible --name '^deck.pptx – Corvane Dravo$' 2>/dev/null | head -n 1)
  [ -n "$win" ] && break
  sleep 0.1
done
[ -n "$win" ] || { echo "FAIL the deck never opened"; exit 1; }
# No window manager here: the keyboard follows the pointer.
xdotool mousemove --window "$win" 300 300 && sleep 0.3
# Chooses PATH with Ctrl+O and the Open dialog; fails when no dialog opens
# or it never takes the path.
choose() {
  local dialog=
  for _ in $(seq 10); do
    xdotool key ctrl+o
    for _ in $(seq 30); do
      dialog=$(xdotool search --onlyvisible --name '^Open$' 2>/dev/null | head -n 1)
      [ -n "$dialog" ] && break 2
      sleep 0.1
    done
  done
  [ -n "$dialog" ] || { echo "FAIL no Open dialog"; fail=1; return 1; }
  xdotool mousemove --window "$dialog" 100 100 && sleep 0.5
  accept_path "$1" || { echo "FAIL the Open dialog never took the path"; fail=1; return 1; }
}
if choose "$work/docs/truncated.pptx"; then
  wait_for '[...document.querySelectorAll("[role=alert]")].some((a) => a.textContent.includes("truncated.pptx"))' 600 \
    || echo "FAIL no notice for truncated.pptx"
  check "the cut deck's notice" "$(said truncated.pptx)" "$(notice truncated.pptx)"
  check "no window opened for it" "1" "$(windows)"
  check "the window keeps its deck" "deck.pptx – Corvane Dravo" "$(xdotool getwindowname "$win" 2>/dev/null)"
fi
xdotool mousemove --window "$win" 300 300 && sleep 0.3
if choose "$work/docs/report.pptx"; then
  wait_for '[...document.querySelectorAll("[role=alert]")].some((a) => a.textContent.includes("report.pptx"))' 600 \
    || echo "FAIL no notice for report.pptx"
  check "the document's notice" "$(said report.pptx)" "$(notice report.pptx)"
  what="not a presentation: the package's main part is a word-processing document"
  check "its detail says what it is" "$(printf 'cannot read .pptx: %s (invalid_file)' "$what" | json_quote)" \
    "$(detail report.pptx)"
  check "no window opened for it" "1" "$(windows)"
  check "the window keeps its deck" "deck.pptx – Corvane Dravo" "$(xdotool getwindowname "$win" 2>/dev/null)"
fi
curl -s --max-time 30 -X DELETE "$base" > /dev/null
exit $fail

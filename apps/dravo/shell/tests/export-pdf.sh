#!/usr/bin/env bash
# The real program's Export PDF under X: the print page's Export PDF button
# asks for a place with the save dialog (answered here with the keyboard)
# and the shell writes the page's sheets there as a PDF. The default deck
# gives 13.333 × 7.5 in pages (960 × 540 pt), one per visible slide; a
# corpus deck of seven slides as four-slide handouts gives two A4 sheets,
# numbered 1 and 2. Printing the same handouts through the print dialog,
# left open for 70 s (longer than the page keeps its sheets after the
# shell answered) and then sent to "Print to File", still prints the
# sheets. WebDriver starts the program so that the page can be driven.
# Usage: export-pdf.sh PROGRAM CORPUS_DIR   (under an X server and a session bus)
set -u
program=$1
corpus=$(realpath "$2")
work=$(mktemp -d)
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
# "Print to File" writes output.pdf into the documents folder.
mkdir -p "$work/config" "$work/documents"
echo "XDG_DOCUMENTS_DIR=\"$work/documents\"" > "$work/config/user-dirs.dirs"
. "$(dirname "$0")/webdriver-lib.sh"
trap 'stop_driver; rm -rf "$work"' EXIT
start_driver
start() { new_session "[\"--automation\"$1]"; }  # the program's arguments after --automation, as JSON strings
stop() { curl -s --max-time 60 -X DELETE "$base" > /dev/null; }

# print_panel PAGES LAYOUT: Ctrl+P, the layout (when given), then the
# preview's sheets.
print_panel() {
  local pages=$1 layout=$2 win
  wait_for 'document.querySelector("[data-testid=canvas-area]")' 600
  win=$(xdotool search --onlyvisible --name 'Corvane Dravo' 2>/dev/null | head -n 1)
  # No window manager here: the keyboard follows the pointer.
  [ -n "$win" ] && xdotool mousemove --window "$win" 200 200 && sleep 0.5
  xdotool key ctrl+p
  if ! wait_for 'document.querySelector("[data-testid=print-export-pdf]")'; then
    echo "FAIL no print page"; exit 1
  fi
  if [ -n "$layout" ]; then
    run "const s = document.querySelector('[data-testid=print-layout]'); s.value = '$layout';
         s.dispatchEvent(new Event('change', {bubbles: true})); return s.value;" > /dev/null
  fi
  wait_for "document.querySelector('[data-testid=print-preview-counter]')?.textContent === 'Page 1 of $pages'" 600
}

# dialog_titled TITLE: the window of the dialog the page's button opened.
dialog_titled() {
  local dialog=
  for _ in $(seq 600); do
    dialog=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
    [ -n "$dialog" ] && break
    sleep 0.1
  done
  if [ -z "$dialog" ]; then
    echo "FAIL no dialog titled $1" >&2
    run 'return document.querySelector("[data-testid=toasts]")?.textContent ?? "";' >&2
    exit 1
  fi
  echo "$dialog"
}

# export_pdf TARGET PAGES LAYOUT: the print panel, Export PDF, the dialog.
export_pdf() {
  local target=$1 dialog
  print_panel "$2" "$3"
  run 'document.querySelector("[data-testid=print-export-pdf]").click(); return true;' > /dev/null
  dialog=$(dialog_titled "Export PDF") || exit 1
  mkdir -p "$(dirname "$target")"
  sleep 1
  xdotool mousemove --window "$dialog" 20 20 && sleep 0.3
  xdotool key --clearmodifiers ctrl+a && xdotool type --delay 20 "$target" && sleep 0.3 && xdotool key Return
  for _ in $(seq 300); do [ -s "$target" ] && break; sleep 0.1; done
  wait_for '!document.querySelector("[data-testid=pdf-export-status]")' 300 || true
}

# Each sheet's number is the last number standing alone on its page.
sheet_numbers() {  # pdf
  local p count last out=
  count=$(pdfinfo "$1" 2>&1 | sed -n 's/^Pages: *//p')
  for p in $(seq "${count:-0}"); do
    last=$(pdftotext -f "$p" -l "$p" -layout "$1" - 2>/dev/null | grep -oE '^\s*[0-9]+\s*$' | tr -d ' ' | tail -n 1)
    [ -n "$last" ] && out="$out$last "
  done
  echo "$out"
}

# One page per sheet: a sheet as tall as the paper used to push a blank
# page after it.
pages_are() {  # name pdf sheets
  check "$1" "$3" "$(pdfinfo "$2" 2>&1 | sed -n 's/^Pages: *//p')"
}

start ""
check "the page knows the shell writes PDF files" "true" "$(run 'return window.__CORVANE_PDF__ === true;')"
export_pdf "$work/out/deck.pdf" 1 ""
size=$(pdfinfo "$work/out/deck.pdf" 2>&1 | sed -n 's/^Page size: *//p')
case "$size" in
  "960 x 540 pts"*|"960.01 x 540 pts"*|"959.98 x 540 pts"*) check "the default deck's page size" ok ok ;;
  *) check "the default deck's page size" "960 x 540 pts" "$size" ;;
esac
# The default deck has one slide.
pages_are "one page per visible slide" "$work/out/deck.pdf" 1
stop

start ",\"$corpus/cht-replace-data.pptx\""
export_pdf "$work/out/handouts.pdf" 2 handout4
size=$(pdfinfo "$work/out/handouts.pdf" 2>&1 | sed -n 's/^Page size: *//p')
case "$size" in
  "595.28 x 841.89 pts"*|"595 x 842 pts"*|"595.3 x 841.9 pts"*) check "handouts on A4" ok ok ;;
  *) check "handouts on A4" "595.28 x 841.89 pts" "$size" ;;
esac
pages_are "two handout sheets for seven slides" "$work/out/handouts.pdf" 2
check "the sheets are numbered 1 and 2" "1 2 " "$(sheet_numbers "$work/out/handouts.pdf")"
stop

# The print dialog left open, then "Print to File": the first row of its
# printer list (the only printer here) chosen with the pointer, and Return.
start ",\"$corpus/cht-replace-data.pptx\""
print_panel 2 handout4
run 'document.querySelector("[data-testid=print-button]").click(); return true;' > /dev/null
dialog=$(dialog_titled "Print") || exit 1
sleep 70
xdotool mousemove --window "$dialog" 80 87 click 1 && sleep 1 && xdotool key Return
printed="$work/documents/output.pdf"
for _ in $(seq 600); do [ -s "$printed" ] && break; sleep 0.1; done
sleep 1
pages_are "the sheets printed after the dialog stayed open" "$printed" 2
check "the printed sheets are numbered 1 and 2" "1 2 " "$(sheet_numbers "$printed")"
stop
exit $fail

#!/usr/bin/env bash
# Makes sure the print spooler runs with the PDF printer that the print tests
# print on: starts cupsd when it is not running and adds the cups-pdf queue
# CURVELLO_PRINTER (default CurvelloPDF) when it is missing. Other queues stay
# as they are; the queue becomes CUPS's default only when there is none.
# Pages arrive as PDF files under $HOME/PDF of the user who prints.
set -euo pipefail
printer=${CURVELLO_PRINTER:-CurvelloPDF}
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd

as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

running() { lpstat -r 2>/dev/null | grep -qx 'scheduler is running'; }

if ! running; then
  as_root cupsd
  for _ in $(seq 100); do
    running && break
    sleep 0.1
  done
  running || { echo "cupsd did not start" >&2; exit 1; }
fi

if ! lpstat -v "$printer" >/dev/null 2>&1; then
  as_root lpadmin -p "$printer" -E -v cups-pdf:/ -P "$ppd" 2>&1 | grep -v 'deprecated' || true
  lpstat -v "$printer" >/dev/null
fi
if ! lpstat -d 2>/dev/null | grep -q 'system default destination:'; then
  as_root lpadmin -d "$printer"
fi

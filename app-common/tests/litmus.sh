#!/usr/bin/env bash
# Runs the litmus WebDAV compliance suite once against the test server.
set -euo pipefail
work=${1:?work directory}
port=$(cat "$work/port")
out=$(SSL_CERT_FILE="$work/ca.pem" timeout 240 litmus -k "https://127.0.0.1:$port/dav/" </dev/null 2>&1) || {
  echo "$out"
  exit 1
}
echo "$out" | grep -E '^<- summary'
if echo "$out" | grep -E '^<- summary' | grep -vq ' 0 failed'; then
  echo "$out"
  exit 1
fi

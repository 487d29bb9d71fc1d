#!/usr/bin/env bash
# dravo-tool connector against the WebDAV test server: a write, a listing,
# a read, a refused command and an argument error.
set -euo pipefail
tool=${1:?tool}
work=${2:?server work directory}
port=$(cat "$work/port")
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
run() { "$tool" connector "$1" --ca-file "$work/ca.pem" --data-dir "$data"; }
target='{"baseUrl":"https://127.0.0.1:'$port'/dav","rootPath":"","auth":{"kind":"none"}}'
folder="cli-$$"

[ "$(echo '{"target":'"$target"',"path":"'$folder'"}' | run connector_mkdir)" = null ]
etag=$(echo '{"target":'"$target"',"path":"'$folder'/a b.txt","bytesBase64":"aGVsbG8=","ifMatch":null,"ifNoneMatch":true}' |
  run connector_write)
case $etag in \"*\") ;; *) echo "write gave $etag"; exit 1 ;; esac
listing=$(echo '{"target":'"$target"',"path":"'$folder'"}' | run connector_list)
echo "$listing" | grep -q '"name":"a b.txt","path":"/'$folder'/a b.txt","kind":"file","size":5.0' ||
  { echo "listing: $listing"; exit 1; }
read=$(echo '{"target":'"$target"',"path":"'$folder'/a b.txt"}' | run connector_read)
echo "$read" | grep -q '^{"bytesBase64":"aGVsbG8=","etag":"' || { echo "read: $read"; exit 1; }

if err=$(echo '{"target":'"$target"',"path":"/"}' | run connector_delete 2>&1); then
  echo "deleting the root succeeded"; exit 1
fi
[ "$err" = '{"kind":"invalid","status":null,"message":"the root folder cannot be deleted"}' ] || { echo "$err"; exit 1; }
if err=$(echo '{"path":"/"}' | run connector_stat 2>&1); then echo "no target accepted"; exit 1; fi
case $err in '"invalid args `target` for command `connector_stat`: '*) ;; *) echo "$err"; exit 1 ;; esac

echo '{"json":"{\"connections\":[{\"auth\":{\"kind\":\"basic\",\"username\":\"a\",\"password\":\"pw\"}}]}"}' |
  run connector_store_save >/dev/null
if grep -E '"(password|token)"' "$data/connections.json"; then echo "a secret reached the file"; exit 1; fi
echo '{"json":"null"}' | run connector_store_save >/dev/null
[ ! -e "$data/connections.json" ]
echo '{"target":'"$target"',"path":"'$folder'"}' | run connector_delete >/dev/null
echo "connector cli: ok"

#!/usr/bin/env bash
# A WebDAV test server for the connector tests: Apache httpd with mod_dav,
# Basic authentication and TLS from a certificate authority made here, on
# 127.0.0.1 and 127.0.0.2 (loopback only), with its configuration generated
# into WORKDIR.
#
#   webdav-server.sh start WORKDIR [cors]   # writes WORKDIR/port, WORKDIR/ca.pem, ...
#   webdav-server.sh stop WORKDIR
#
# With "cors", 127.0.0.1 answers pages of any origin as a browser needs
# (preflights without authentication, the WebDAV headers allowed, ETag
# exposed); 127.0.0.2 never does. With "http" (alone or as "cors,http"),
# the same folders are also served over plain HTTP on 127.0.0.1, on the
# port in WORKDIR/http-port (for programs that trust only the system's
# authorities).
#
# Layout (paths below https://127.0.0.1:PORT):
#   /dav/            open WebDAV folder
#   /dav/protected/  the same, Basic auth "ann" / "s3cret-pass"
#   /dav/noetag/     the same without entity tags (FileETag None)
#   /hop1 ... /hop5  each redirects to the next, /hop5 to /dav
#   /away            redirects to https://127.0.0.2:PORT/dav
#   /gone-http       redirects to plain http://127.0.0.1:PORT/dav
# The 127.0.0.2 host logs to WORKDIR/logs/access-2.log.
set -euo pipefail

cmd=${1:?start or stop}
work=${2:?work directory}
cors=${3:-}
case ",$cors," in *,http,*) plain=yes ;; *) plain=no ;; esac
case ",$cors," in *,cors,*) cors=cors ;; esac
mkdir -p "$work"
work=$(cd "$work" && pwd)

stop_server() {
  if [ -f "$work/httpd.pid" ]; then
    local pid
    pid=$(cat "$work/httpd.pid")
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 1 100); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null || true
    rm -f "$work/httpd.pid"
  fi
  if [ -f "$work/served" ]; then
    rm -rf "$(cat "$work/served")"
    rm -f "$work/served"
  fi
}

if [ "$cmd" = stop ]; then
  stop_server
  exit 0
fi
[ "$cmd" = start ] || { echo "usage: $0 start|stop WORKDIR" >&2; exit 2; }

for tool in apache2 openssl htpasswd curl python3; do
  command -v "$tool" >/dev/null || { echo "webdav-server: $tool is missing (scripts/install-deps)" >&2; exit 1; }
done
modules=/usr/lib/apache2/modules

stop_server
rm -rf "$work/www" "$work/logs" "$work/run" "$work/lock"
# What httpd's workers read and write. As root they run as nobody, who may
# not be able to reach the build directory: then it lives in a folder of
# its own under /tmp, removed again by stop.
srv=$work
if [ "$(id -u)" -eq 0 ]; then
  srv=$(mktemp -d /tmp/dravo-webdav.XXXXXX)
  chmod 755 "$srv"
  echo "$srv" >"$work/served"
fi
mkdir -p "$srv/www/dav/protected" "$srv/www/dav/noetag" "$work/logs" "$srv/run" "$srv/lock" "$work/tls"

# Certificates: our authority, the server's certificate for both addresses,
# and a foreign authority that signed nothing the server shows.
tls=$work/tls
if [ ! -f "$tls/server.pem" ]; then
  openssl req -x509 -newkey rsa:2048 -nodes -days 3650 -subj "/CN=Corvane Test CA" \
    -keyout "$tls/ca.key" -out "$tls/ca.pem" >/dev/null 2>&1
  openssl req -x509 -newkey rsa:2048 -nodes -days 3650 -subj "/CN=Foreign Test CA" \
    -keyout "$tls/foreign.key" -out "$tls/foreign-ca.pem" >/dev/null 2>&1
  openssl req -newkey rsa:2048 -nodes -subj "/CN=127.0.0.1" \
    -keyout "$tls/server.key" -out "$tls/server.csr" >/dev/null 2>&1
  printf 'subjectAltName=IP:127.0.0.1,IP:127.0.0.2,DNS:localhost\nbasicConstraints=CA:FALSE\n' >"$tls/ext.cnf"
  openssl x509 -req -in "$tls/server.csr" -CA "$tls/ca.pem" -CAkey "$tls/ca.key" -CAcreateserial \
    -days 3650 -extfile "$tls/ext.cnf" -out "$tls/server.pem" >/dev/null 2>&1
fi
cp "$tls/ca.pem" "$work/ca.pem"
cp "$tls/foreign-ca.pem" "$work/foreign-ca.pem"

htpasswd -cbB "$srv/users" ann s3cret-pass >/dev/null 2>&1

# A port free on both addresses.
port=$(python3 - <<'PY'
import socket
for _ in range(50):
    a = socket.socket(); a.bind(("127.0.0.1", 0)); p = a.getsockname()[1]
    b = socket.socket()
    try:
        b.bind(("127.0.0.2", p)); b.close(); a.close(); print(p); break
    except OSError:
        a.close(); b.close()
PY
)
[ -n "$port" ] || { echo "webdav-server: no free port" >&2; exit 1; }
echo "$port" >"$work/port"
plain_lines=""
if [ "$plain" = yes ]; then
  hport=$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  echo "$hport" >"$work/http-port"
  plain_lines="Listen 127.0.0.1:$hport
<VirtualHost 127.0.0.1:$hport>
  CustomLog \"$work/logs/access-http.log\" brief
  Alias /dav \"$srv/www/dav\"
  <Directory \"$srv/www/dav\">
    DAV On
    Require all granted
  </Directory>
  <Directory \"$srv/www/dav/protected\">
    AuthType Basic
    AuthName \"Corvane test\"
    AuthUserFile \"$srv/users\"
    Require valid-user
  </Directory>
</VirtualHost>"
fi

cors_lines=""
if [ "$cors" = cors ]; then
  cors_lines=$(cat <<'CORS'
  Header always set Access-Control-Allow-Origin "*"
  Header always set Access-Control-Allow-Methods "GET, PUT, DELETE, PROPFIND, MKCOL, MOVE, OPTIONS"
  Header always set Access-Control-Allow-Headers "Authorization, Content-Type, Depth, Destination, Overwrite, If-Match, If-None-Match, If-Unmodified-Since"
  Header always set Access-Control-Expose-Headers "ETag"
  Header always set Access-Control-Max-Age "0"
  RewriteEngine On
  RewriteCond %{REQUEST_METHOD} =OPTIONS
  RewriteRule ^ - [R=204,L]
CORS
)
fi

user_lines=""
if [ "$(id -u)" -eq 0 ]; then
  # httpd does not serve as root: its workers run as nobody.
  user_lines=$'User nobody\nGroup nogroup'
  chown -R nobody:nogroup "$srv/www" "$srv/lock" "$srv/run"
  chmod 644 "$srv/users"
fi

cat >"$work/httpd.conf" <<CONF
ServerRoot "$work"
ServerName 127.0.0.1
PidFile "$work/httpd.pid"
DefaultRuntimeDir "$srv/run"
Mutex file:$srv/run default
$user_lines
LoadModule mpm_event_module $modules/mod_mpm_event.so
LoadModule authn_core_module $modules/mod_authn_core.so
LoadModule authn_file_module $modules/mod_authn_file.so
LoadModule authz_core_module $modules/mod_authz_core.so
LoadModule authz_user_module $modules/mod_authz_user.so
LoadModule auth_basic_module $modules/mod_auth_basic.so
LoadModule alias_module $modules/mod_alias.so
# A folder asked for without its "/" answers 301 to the URL with it.
LoadModule dir_module $modules/mod_dir.so
LoadModule dav_module $modules/mod_dav.so
LoadModule dav_fs_module $modules/mod_dav_fs.so
LoadModule socache_shmcb_module $modules/mod_socache_shmcb.so
LoadModule ssl_module $modules/mod_ssl.so
LoadModule headers_module $modules/mod_headers.so
LoadModule rewrite_module $modules/mod_rewrite.so
StartServers 1
ServerLimit 2
ThreadsPerChild 16
MaxRequestWorkers 32
Timeout 30
KeepAliveTimeout 5
LimitRequestBody 0
ErrorLog "$work/logs/error.log"
LogLevel warn
LogFormat "%h %m %U %>s" brief
Listen 127.0.0.1:$port
Listen 127.0.0.2:$port
SSLSessionCache "shmcb:$srv/run/ssl_scache(512000)"
SSLRandomSeed startup builtin
DavLockDB "$srv/lock/DavLock"
# The ETag of a GET and the getetag of a PROPFIND come from the same fields.
FileETag INode MTime Size

<Directory />
  Require all denied
  AllowOverride None
</Directory>

<VirtualHost 127.0.0.1:$port>
  SSLEngine on
  SSLCertificateFile "$tls/server.pem"
  SSLCertificateKeyFile "$tls/server.key"
  CustomLog "$work/logs/access-1.log" brief
$cors_lines
  Alias /dav "$srv/www/dav"
  <Directory "$srv/www/dav">
    DAV On
    Require all granted
  </Directory>
  <Directory "$srv/www/dav/protected">
    AuthType Basic
    AuthName "Corvane test"
    AuthUserFile "$srv/users"
    Require valid-user
  </Directory>
  <Directory "$srv/www/dav/noetag">
    FileETag None
  </Directory>
  Redirect 302 /hop1 https://127.0.0.1:$port/hop2
  Redirect 302 /hop2 https://127.0.0.1:$port/hop3
  Redirect 302 /hop3 https://127.0.0.1:$port/hop4
  Redirect 302 /hop4 https://127.0.0.1:$port/hop5
  Redirect 302 /hop5 https://127.0.0.1:$port/dav
  Redirect 301 /away https://127.0.0.2:$port/dav
  Redirect 301 /gone-http http://127.0.0.1:$port/dav
</VirtualHost>

<VirtualHost 127.0.0.2:$port>
  ServerName 127.0.0.2
  SSLEngine on
  SSLCertificateFile "$tls/server.pem"
  SSLCertificateKeyFile "$tls/server.key"
  CustomLog "$work/logs/access-2.log" brief
  Alias /dav "$srv/www/dav"
  <Directory "$srv/www/dav">
    DAV On
    Require all granted
  </Directory>
</VirtualHost>
$plain_lines
CONF

if ! apache2 -f "$work/httpd.conf" -k start; then
  cat "$work/logs/error.log" >&2 || true
  exit 1
fi
for _ in $(seq 1 100); do
  if curl -s -o /dev/null --max-time 2 --cacert "$work/ca.pem" "https://127.0.0.1:$port/dav/"; then
    exit 0
  fi
  sleep 0.1
done
echo "webdav-server: the server did not answer" >&2
cat "$work/logs/error.log" >&2 || true
stop_server
exit 1

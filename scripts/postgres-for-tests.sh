#!/usr/bin/env bash
# Runs a command beside a PostgreSQL 15 server of its own, then stops the
# server and removes it, however the command ends:
#   scripts/postgres-for-tests.sh COMMAND [ARG...]
# The server lives in a new temporary folder and listens on a Unix socket in
# it only (no TCP port, so runs in parallel never meet). Its one role, rivo,
# logs in with a random password (scram-sha-256) that libpq finds in the
# folder's pgpass file. The command gets
#   RIVO_TEST_POSTGRES  conninfo of the server without a database ("host=… port=… user=rivo")
#   PGPASSFILE          the password file
# As root the server runs as nobody: PostgreSQL refuses to run as root.
set -euo pipefail
. "$(dirname "$0")/lib.sh"

bin=${RIVO_POSTGRES_BIN:-/usr/lib/postgresql/15/bin}
[ -x "$bin/initdb" ] || fail "no PostgreSQL 15 in $bin (scripts/setup.sh installs postgresql-15)"
[ $# -gt 0 ] || { echo "usage: $0 COMMAND [ARG...]" >&2; exit 2; }

folder=$(mktemp -d "${TMPDIR:-/tmp}/rivo-postgres.XXXXXX")
as_server() {
  if [ "$(id -u)" = 0 ]; then
    (cd "$folder" && runuser -u nobody -- "$@")
  else
    (cd "$folder" && "$@")
  fi
}
stop_server() {
  if [ -f "$folder/data/postmaster.pid" ]; then
    as_server "$bin/pg_ctl" -D "$folder/data" -m fast -w stop >/dev/null 2>&1 || true
  fi
  rm -rf "$folder"
}
trap stop_server EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

password=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
printf '%s\n' "$password" >"$folder/password"
if [ "$(id -u)" = 0 ]; then chown -R nobody "$folder"; fi

if ! as_server "$bin/initdb" -D "$folder/data" -U rivo --pwfile="$folder/password" --auth=scram-sha-256 \
  -E UTF8 --locale=C.UTF-8 >"$folder/initdb.log" 2>&1; then
  cat "$folder/initdb.log" >&2
  fail "initdb could not make the server's folder (its output above)"
fi
rm -f "$folder/password"
# fsync off: a test server, thrown away at the end.
if ! as_server "$bin/pg_ctl" -D "$folder/data" -l "$folder/server.log" -w -t 60 \
  -o "-c listen_addresses='' -c unix_socket_directories='$folder' -c fsync=off" start >/dev/null; then
  cat "$folder/server.log" >&2
  fail "the server did not start (its log above)"
fi

printf '*:*:*:rivo:%s\n' "$password" >"$folder/pgpass"
chmod 600 "$folder/pgpass"
export RIVO_TEST_POSTGRES="host=$folder port=5432 user=rivo"
export PGPASSFILE="$folder/pgpass"
set +e
"$@"
status=$?
set -e
exit "$status"

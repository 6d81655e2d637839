# A throw-away PostgreSQL server on loopback for the tests (sourced by veltlav.sh).
# pg_arrancar exports VELTLAV_PG ("host=... port=... dbname=... user=...") for the tests
# that carry the CTest label "postgres"; pg_parar stops it and removes its folder.

pg_bin() {
    local d
    d=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
    [ -n "$d" ] && echo "$d"
}

pg_arrancar() {
    local bin port run_as=()
    bin=$(pg_bin) || return 1
    [ -x "$bin/initdb" ] || return 1
    PG_DIR=$(mktemp -d /tmp/veltlav-pg.XXXXXX)
    if [ "$(id -u)" -eq 0 ]; then
        # initdb refuses to run as root: the server runs as an unprivileged user.
        local user=postgres
        id "$user" >/dev/null 2>&1 || user=nobody
        chown "$user" "$PG_DIR"
        run_as=(runuser -u "$user" --)
        PG_USER_OS=$user
    fi
    port=$(( 20000 + RANDOM % 20000 ))
    "${run_as[@]}" "$bin/initdb" -D "$PG_DIR/data" -U veltlav -A trust -E UTF8 --locale=C.UTF-8 >"$PG_DIR/initdb.log" 2>&1 || {
        cat "$PG_DIR/initdb.log" >&2; return 1; }
    "${run_as[@]}" "$bin/pg_ctl" -D "$PG_DIR/data" -l "$PG_DIR/server.log" -w -t 60 \
        -o "-c listen_addresses=127.0.0.1 -p $port -k $PG_DIR -c fsync=off -c max_connections=200" start >/dev/null || {
        cat "$PG_DIR/server.log" >&2; return 1; }
    "${run_as[@]}" "$bin/createdb" -h 127.0.0.1 -p "$port" -U veltlav veltlav_test || return 1
    export PG_DIR PG_BIN=$bin
    export VELTLAV_PG="host=127.0.0.1 port=$port dbname=veltlav_test user=veltlav"
    echo "PostgreSQL for the tests on 127.0.0.1:$port"
}

pg_parar() {
    [ -n "${PG_DIR:-}" ] || return 0
    local run_as=()
    [ -n "${PG_USER_OS:-}" ] && run_as=(runuser -u "$PG_USER_OS" --)
    "${run_as[@]}" "$PG_BIN/pg_ctl" -D "$PG_DIR/data" -m fast stop >/dev/null 2>&1 || true
    rm -rf "$PG_DIR"
    unset PG_DIR VELTLAV_PG
}

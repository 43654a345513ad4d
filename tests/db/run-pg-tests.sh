#!/bin/sh
# Runs the PostgreSQL cases of the database tests against a throw-away
# server that pg_virtualenv starts and removes again.
#   tests/db/run-pg-tests.sh build/bin/db_test
# Exits 77 (skipped) where pg_virtualenv is not installed.
set -eu
test_program=${1:?usage: run-pg-tests.sh path/to/db_test [gtest options]}
shift
if ! command -v pg_virtualenv >/dev/null 2>&1; then
    echo "pg_virtualenv is not installed; PostgreSQL tests skipped" >&2
    exit 77
fi
# pg_virtualenv refuses to run the server as root; it switches to the
# postgres user itself when started as root, so the program must be
# reachable for that user.
exec pg_virtualenv -v 15 sh -c 'VEY_REQUIRE_PG=1 exec "$0" --gtest_filter="*Postgres*" "$@"' "$test_program" "$@"

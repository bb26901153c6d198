#!/usr/bin/env bash
# Runs Vintara on this machine against the local agency test server: installs the Debian
# packages, builds, lays out a demo workspace (its default settings already point at
# 127.0.0.1:8766), starts vintara-agency there with its sample projects and launches the
# application. The server stops when the application closes.
#
#   scripts/run.sh [DEMO_DIR]        (default: build/demo)
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake --preset default
cmake --build --preset default

DEMO="${1:-$PWD/build/demo}"
PUERTO=8766
mkdir -p "$DEMO/agencia"

build/tools/agency/vintara-agency --host 127.0.0.1 --port "$PUERTO" --data "$DEMO/agencia" \
  > "$DEMO/agencia/port.txt" 2> "$DEMO/agencia/registre.log" &
AGENCIA=$!
trap 'kill "$AGENCIA" 2>/dev/null || true; wait "$AGENCIA" 2>/dev/null || true' EXIT

# Wait until the server has printed the port it listens on.
for _ in $(seq 1 50); do
  if [ -s "$DEMO/agencia/port.txt" ]; then break; fi
  if ! kill -0 "$AGENCIA" 2>/dev/null; then
    echo "run: vintara-agency did not start (is port $PUERTO in use?):" >&2
    cat "$DEMO/agencia/registre.log" >&2
    exit 1
  fi
  sleep 0.1
done

echo "Agency test server on 127.0.0.1:$PUERTO. Sample projects for \"Nova\":"
grep -v '^#' tests/fixtures/proyectos/proyectos.txt | awk -F'\t' '$3 == "ok" { printf "  %-12s %s\n", $1, $2 }'

build/src/app/gui/vintara --home "$DEMO"

#!/usr/bin/env bash
# Start-up smoke test: the application starts headless and quits by itself, against a local
# content service of its own (a free port, its own data folder) and a probe address on that
# service, so it never reaches a sandbox that happens to run on 127.0.0.1:8765 nor the public probe.
# Its data, cache and settings go to a temporary folder too.
# Usage: start-smoke.sh SANDBOX_BINARY APP_BINARY [APP_ARGUMENTS...]
set -euo pipefail
sandbox="$1"
app="$2"
shift 2

work="$(mktemp -d "${TMPDIR:-/tmp}/lumo-smoke.XXXXXX")"
pid=""
cleanup() {
  if [ -n "$pid" ]; then
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
  fi
  rm -rf "$work"
}
trap cleanup EXIT

"$sandbox" --port 0 --data "$work/sandbox" >"$work/sandbox.out" 2>"$work/sandbox.err" &
pid=$!
url=""
for _ in $(seq 200); do
  url="$(sed -n 's/^listening on \(http:[^ ]*\)$/\1/p' "$work/sandbox.out")"
  [ -n "$url" ] && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$url" ]; then
  echo "the local content service did not start:" >&2
  cat "$work/sandbox.err" >&2
  exit 1
fi

export LUMO_REMOTE_CONFIG_URL="$url/remote-config"
export LUMO_PROBE_URL="$url/probe"
export LUMO_PUSH_URL="$url/push/"
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
"$app" "$@"

# The local content service for ./run.sh and ./test.sh (sourced after scripts/common.sh).

LUMO_SANDBOX_DATA="${LUMO_SANDBOX_DATA:-$LUMO_BUILD_DIR/sandbox/data}"
LUMO_SANDBOX_MEDIA="${LUMO_SANDBOX_MEDIA:-$LUMO_SANDBOX_DATA/media}"
LUMO_SANDBOX_PID=""

# Generates the sample media once (ffmpeg + ImageMagick). The service runs without them too, so
# ./run.sh carries on; with "required" (./test.sh, CI) a failure ends the run, since the player's
# and the downloads' tests need the media.
lumo_sandbox_media() {
  if ! "$LUMO_ROOT/sandbox/media/make-media.sh" "$LUMO_SANDBOX_MEDIA"; then
    if [ "${1:-}" = required ]; then
      echo "The sample media could not be made in $LUMO_SANDBOX_MEDIA; the tests need them." >&2
      return 1
    fi
    echo "Sample media could not be made; the sandbox will answer 404 for media." >&2
  fi
  export LUMO_SANDBOX_MEDIA
}

# Starts lumo-sandbox in the background on LUMO_SANDBOX_PORT (8765; a free port when that one is
# taken), waits for its "listening on" line and exports the addresses the application reads.
lumo_sandbox_start() {
  local bin="$LUMO_BUILD_DIR/sandbox/lumo-sandbox"
  local log="$LUMO_BUILD_DIR/sandbox/sandbox.log"
  local port="${LUMO_SANDBOX_PORT:-8765}"
  mkdir -p "$LUMO_SANDBOX_DATA"
  local attempt url=""
  for attempt in "$port" 0; do
    : > "$log"
    "$bin" --port "$attempt" --data "$LUMO_SANDBOX_DATA" --media "$LUMO_SANDBOX_MEDIA" > "$log" 2>"$log.err" &
    LUMO_SANDBOX_PID=$!
    local waited=0
    while [ $waited -lt 150 ]; do
      url="$(sed -n 's/^listening on \(http:[^ ]*\)$/\1/p' "$log")"
      [ -n "$url" ] && break
      kill -0 "$LUMO_SANDBOX_PID" 2>/dev/null || break
      sleep 0.1
      waited=$((waited + 1))
    done
    [ -n "$url" ] && break
    lumo_sandbox_stop
    echo "lumo-sandbox did not start on port $attempt (see $log.err)" >&2
  done
  if [ -z "$url" ]; then
    return 1
  fi
  export LUMO_SANDBOX_URL="$url"
  export LUMO_REMOTE_CONFIG_URL="$url/remote-config"
  export LUMO_PROBE_URL="$url/probe"
  export LUMO_PUSH_URL="$url/push/"
  echo "lumo-sandbox listening on $url (data $LUMO_SANDBOX_DATA, log $log.err)"
}

lumo_sandbox_stop() {
  if [ -n "$LUMO_SANDBOX_PID" ]; then
    kill "$LUMO_SANDBOX_PID" 2>/dev/null || true
    wait "$LUMO_SANDBOX_PID" 2>/dev/null || true
    LUMO_SANDBOX_PID=""
  fi
}

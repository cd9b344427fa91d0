#!/usr/bin/env bash
# A machine without the sample media cannot pass for green: in CI a test that needs them fails
# and names what is missing, by hand the same test skips, and the test script's media step ends
# the run when ffmpeg is missing.
# Usage: missing-media.sh ROOT TEST_BINARY GTEST_FILTER
set -uo pipefail
root="$1"
binary="$2"
filter="$3"

work="$(mktemp -d "${TMPDIR:-/tmp}/lumo-missing-media.XXXXXX")"
trap 'rm -rf "$work"' EXIT
failures=0
check() { # DESCRIPTION CONDITION...
  local what="$1"
  shift
  if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; failures=$((failures + 1)); fi
}

run_suite() { # extra environment assignments
  env -u LUMO_REQUIRE_PREREQUISITES -u CI QT_QPA_PLATFORM=offscreen LUMO_TEST=1 \
    LUMO_SANDBOX_MEDIA="$work/no-media" "$@" "$binary" --gtest_filter="$filter" >"$work/out" 2>&1
}

run_suite CI=true
status=$?
check "in CI the run fails" test "$status" -ne 0
check "in CI the failure names the missing media" grep -q "Missing prerequisite: the sample media" "$work/out"
check "in CI nothing is skipped" bash -c "! grep -q '\[  SKIPPED \]' '$work/out'"

run_suite LUMO_REQUIRE_PREREQUISITES=1
check "under ./test.sh the run fails" test $? -ne 0

run_suite
status=$?
check "by hand the run passes" test "$status" -eq 0
check "by hand the tests skip" grep -q '\[  SKIPPED \]' "$work/out"

# The media step of ./test.sh and CI, on a PATH without ffmpeg or ImageMagick.
mkdir -p "$work/bin"
ln -s "$(command -v bash)" "$work/bin/bash"
(
  PATH="$work/bin"
  LUMO_ROOT="$root"
  LUMO_BUILD_DIR="$work/build"
  LUMO_SANDBOX_MEDIA="$work/media"
  source "$root/scripts/sandbox.sh"
  lumo_sandbox_media required
) >"$work/media.out" 2>&1
check "the required media step fails without ffmpeg" test $? -ne 0
check "and says why" grep -q "ffmpeg is missing" "$work/media.out"

if [ "$failures" -ne 0 ]; then
  echo "--- last test output"
  cat "$work/out"
  exit 1
fi

#!/usr/bin/env bash
# Installs what is missing, builds the application and the local content service, starts the local content service and the application against it.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh
source scripts/sandbox.sh

lumo_install_packages
# Only what runs here: the application and the local content service (./test.sh builds the rest).
lumo_configure_and_build lumo-dorudu lumo-sandbox
lumo_sandbox_media
lumo_sandbox_start
trap lumo_sandbox_stop EXIT

app="$LUMO_BUILD_DIR/Lumo_Dorudu/lumo-dorudu"
echo "Starting $app"
status=0
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ] || [ -n "${QT_QPA_PLATFORM:-}" ]; then
  "$app" "$@" || status=$?
elif command -v xvfb-run >/dev/null; then
  echo "No display found: running the application under xvfb-run (a virtual X server)."
  xvfb-run -a "$app" "$@" || status=$?
else
  echo "No display found and no xvfb-run: running the application with QT_QPA_PLATFORM=offscreen."
  QT_QPA_PLATFORM=offscreen "$app" "$@" || status=$?
fi
exit $status

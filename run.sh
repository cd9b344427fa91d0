#!/usr/bin/env bash
# Installs what is missing, builds, starts the local content service and the application against it.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh

lumo_install_packages
lumo_configure_and_build
lumo_test_env

app="$LUMO_BUILD_DIR/Lumo_Dorudu/lumo-dorudu"
echo "Starting $app"
exec "$app" "$@"

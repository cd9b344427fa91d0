#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
# Tests build in their own folder with the quick-to-compile Test type (see CMakeLists.txt);
# ./run.sh and the benchmarks keep the optimised build/.
LUMO_BUILD_DIR="${LUMO_BUILD_DIR:-$PWD/build-test}"
LUMO_BUILD_TYPE="${LUMO_BUILD_TYPE:-Test}"
source scripts/common.sh
source scripts/sandbox.sh

lumo_install_packages
lumo_configure_and_build
lumo_test_env
trap lumo_cleanup EXIT
lumo_sandbox_media required
# A test whose prerequisite (sample media, TLS, D-Bus, a window system) is missing fails here
# instead of skipping.
export LUMO_REQUIRE_PREREQUISITES=1
ctest --test-dir "$LUMO_BUILD_DIR" --output-on-failure -j "$(lumo_jobs)" "$@"

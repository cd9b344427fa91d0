# Shared set-up for ./run.sh and ./test.sh (sourced, not run).

LUMO_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
LUMO_BUILD_DIR="${LUMO_BUILD_DIR:-$LUMO_ROOT/build}"

LUMO_PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache git
  qt6-base-dev qt6-tools-dev qt6-l10n-tools qt6-svg-dev libqt6sql6-sqlite
  libmpv-dev librlottie-dev libcpp-httplib-dev libssl-dev libsqlite3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libprotobuf-dev protobuf-compiler dbus-daemon curl openssl
  fonts-noto-core ffmpeg imagemagick xvfb xauth
)

# LUMO_JOBS caps the parallel build and test jobs (several checkouts building at once).
lumo_jobs() { echo "${LUMO_JOBS:-$(nproc 2>/dev/null || echo 2)}"; }

# The compiler cache hashes paths relative to the checkout, so that a clone in another folder (as
# CI makes) reuses the objects an earlier clone built.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$LUMO_ROOT}"

lumo_install_packages() {
  local missing=()
  for p in "${LUMO_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
}

# Configures the build folder when it is new or when the build type or LUMO_CMAKE_ARGS differ from
# the last configuration (a fresh cache then, so that an argument left out is really gone), and
# builds the targets named (everything when none is).
lumo_configure_and_build() {
  local type="${LUMO_BUILD_TYPE:-RelWithDebInfo}"
  local wanted="type=$type args=${LUMO_CMAKE_ARGS:-}"
  local stamp="$LUMO_BUILD_DIR/.lumo-configuration"
  if [ ! -f "$LUMO_BUILD_DIR/build.ninja" ] || [ "$(cat "$stamp" 2>/dev/null)" != "$wanted" ]; then
    rm -f "$LUMO_BUILD_DIR/CMakeCache.txt"
    # shellcheck disable=SC2086 # the arguments are meant to split
    cmake -S "$LUMO_ROOT" -B "$LUMO_BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE="$type" ${LUMO_CMAKE_ARGS:-}
    printf '%s' "$wanted" > "$stamp"
  fi
  local targets=()
  local t
  for t in "$@"; do targets+=(--target "$t"); done
  cmake --build "$LUMO_BUILD_DIR" -j "$(lumo_jobs)" "${targets[@]}"
}

# Headless Qt and a private runtime folder (removed again by lumo_cleanup) when none is set.
LUMO_RUNTIME_MADE=""
lumo_test_env() {
  export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
  if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
    XDG_RUNTIME_DIR="$(mktemp -d "${TMPDIR:-/tmp}/lumo-runtime.XXXXXX")"
    chmod 700 "$XDG_RUNTIME_DIR"
    LUMO_RUNTIME_MADE="$XDG_RUNTIME_DIR"
    export XDG_RUNTIME_DIR
  fi
}

lumo_cleanup() {
  if [ -n "$LUMO_RUNTIME_MADE" ]; then
    rm -rf "$LUMO_RUNTIME_MADE"
    LUMO_RUNTIME_MADE=""
  fi
}

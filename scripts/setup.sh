#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need. Idempotent: installs only what is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config
  libcurl4-openssl-dev libtinyxml2-dev nlohmann-json3-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libpng-dev libjpeg62-turbo-dev libfreetype-dev zlib1g-dev
  libsqlite3-dev libsimdjson-dev libcpp-httplib-dev libmicrohttpd-dev libpq-dev libssl-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  openjdk-17-jdk-headless fonts-dejavu-core
  xvfb xdotool
  python3-matplotlib
)
# The tests also need PostgreSQL's server binaries (they start a throw-away cluster); playing does not.
TEST_PACKAGES=(postgresql)
[ "${1:-}" = "--tests" ] && PACKAGES+=("${TEST_PACKAGES[@]}")

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages. Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
apt-get install -y -q "${missing[@]}"

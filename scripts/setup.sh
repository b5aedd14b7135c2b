#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need.
# Idempotent: apt runs only when something is missing, and updates its lists once.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config git clang
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libcairo2-dev libcurl4-openssl-dev nlohmann-json3-dev
  libcpp-httplib-dev libsqlite3-dev libssl-dev
  libboost1.81-dev libboost-url1.81-dev  # score server's event-driven HTTP layer
  libpq-dev postgresql wrk haproxy  # score server: scale-out store, balancer, its tests, load figures
  libgtest-dev libgmock-dev libbenchmark-dev
  libclang-rt-14-dev  # libFuzzer runtime for scripts/fuzz
  fonts-dejavu-core fontconfig
  desktop-file-utils appstream  # validating the installed desktop entry and metadata
  xvfb  # real-window checks and the idle benchmark
  dpkg-dev lintian help2man  # Debian packages, their checks, man pages written from --help
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "setup: installing ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update
  "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

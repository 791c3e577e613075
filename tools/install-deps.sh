#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, run and test.
# One dpkg check first, so a second run costs nothing.
set -euo pipefail

PACKAGES=(
  g++ cmake ninja-build pkg-config git
  libsdl2-dev libepoxy-dev libgl-dev libegl-dev libgl1-mesa-dri libglm-dev
  libbullet-dev librecast-dev libopenal-dev nlohmann-json3-dev libsqlite3-dev
  libcurl4-openssl-dev libstb-dev fonts-dejavu-core libspdlog-dev
  libtinygltf-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev
  xvfb xauth python3
  clang libclang-rt-14-dev llvm  # the sanitized build and the fuzz targets (libFuzzer)
)

if dpkg -s "${PACKAGES[@]}" >/dev/null 2>&1; then
  exit 0
fi

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done

if [ "$(id -u)" -ne 0 ]; then
  echo "Some packages are missing. Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"

#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the desktop run need.
# Idempotent: does nothing when every package is already present.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git ca-certificates
  # llvm brings llvm-symbolizer, without which sanitizer and fuzzer reports are raw addresses
  clang libclang-rt-14-dev llvm
  libgtest-dev libgmock-dev libbenchmark-dev
  libfreetype-dev libfontconfig1-dev libpng-dev libjpeg-dev zlib1g-dev libzip-dev libexpat1-dev libosmium2-dev
  libsdl2-dev
  libsodium-dev
  # the engine stand-in's MD5 file digests
  libmd-dev
  fonts-dejavu-core fonts-dejavu-extra
  srecord
  # the repository checks over the sources
  python3
  # a peer for the Arabic shaping tests only
  libfribidi-dev
  # a peer for the map's line drawing in the benches only
  libcairo2-dev
  xvfb xauth
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
[ "$(id -u)" = 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update
$SUDO apt-get install -y --no-install-recommends "${missing[@]}"

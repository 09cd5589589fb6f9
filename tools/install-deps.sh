#!/usr/bin/env bash
# Installs, with apt-get, every Debian package that building, running and testing Velmora needs.
# Packages already present are skipped, so a second run costs a few dpkg queries.
#
#   tools/install-deps.sh          what `make test`, `make run` and the sanitizer passes need
#   tools/install-deps.sh arm64    what `make arm64` needs: the AArch64 cross compiler, qemu to run
#                                  its output, GoogleTest's sources to build for that target, and
#                                  the AArch64 zlib that Debian's JUCE core links (this enables
#                                  arm64 as a foreign architecture of dpkg)
set -euo pipefail

default_packages=(
  build-essential cmake pkg-config ccache
  juce-modules-source nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  libasound2-dev libjack-jackd2-dev libfreetype-dev libfontconfig1-dev
  libx11-dev libxext-dev libxrandr-dev libxinerama-dev libxcursor-dev libxcomposite-dev libxrender-dev
  libpng-dev libjpeg-dev libgl-dev
  xvfb xauth xdotool x11-apps imagemagick bc
  lilv-utils liblilv-dev lv2-dev sordi
  jackd2 desktop-file-utils file
  clang libclang-rt-14-dev
)

# The engine and its tests only: JUCE's core modules are compiled from source for the target, and
# GoogleTest too (libgtest-dev holds x86-64 libraries only).
arm64_packages=(
  cmake make pkg-config ccache
  juce-modules-source googletest
  g++-aarch64-linux-gnu qemu-user zlib1g-dev:arm64
)

case "${1:-}" in
  "") packages=("${default_packages[@]}") ;;
  arm64) packages=("${arm64_packages[@]}") ;;
  *) echo "usage: $0 [arm64]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then SUDO=sudo; else
    echo "Missing packages (${missing[*]}) and not root: run this as root to install them." >&2
    exit 1
  fi
else
  SUDO=
fi

echo "Installing: ${missing[*]}"
# Non-interactive: jackd2 asks whether to enable real-time priority for the audio group; the default
# (no) is kept.
export DEBIAN_FRONTEND=noninteractive
for p in "${missing[@]}"; do
  case "$p" in
    *:arm64)
      if ! dpkg --print-foreign-architectures | grep -qx arm64; then $SUDO dpkg --add-architecture arm64; fi ;;
  esac
done
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"

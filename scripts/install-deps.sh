#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need, when missing.
set -euo pipefail
pkgs=(g++ cmake ninja-build make pkg-config qt6-base-dev libqcustomplot-dev libqcustomplot2.1-qt6
      libfftw3-dev libxlsxwriter-dev zlib1g-dev libgtest-dev xvfb xauth fonts-dejavu-core
      poppler-utils unzip)
# Optional extras: clang for the fuzz target.
[ "${ARDEVO_WITH_FUZZ:-0}" = 1 ] && pkgs+=(clang libclang-rt-14-dev)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"

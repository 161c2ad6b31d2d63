#!/usr/bin/env bash
# Installs what the build and the tests need on Debian 12, when missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config ccache clang clang-format libclang-rt-14-dev
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev libgl1-mesa-dev libzint-dev nlohmann-json3-dev
  libqt6sql6-sqlite libqt6sql6-psql postgresql sqlite3 slurmctld slurmd slurm-client munge libqpdf-dev qpdf zlib1g-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation fonts-dejavu-core fonts-wqy-zenhei fonts-noto-cjk fontconfig
  poppler-utils libwmf-bin zbar-tools dmtx-utils zxing-cpp-tools python3 python3-pytest libreoffice-draw
  cups cups-client cups-bsd cups-filters printer-driver-cups-pdf libcups2-dev
  scdoc dpkg-dev fakeroot file binutils lintian desktop-file-utils shared-mime-info
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  SUDO=""
  [[ $(id -u) -ne 0 ]] && SUDO="sudo"
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

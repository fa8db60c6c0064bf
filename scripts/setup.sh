#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Talvor-S need (only those missing);
# with TALVOR_FUZZ=1 also those of the fuzz targets.
set -euo pipefail
packages=(g++ cmake ninja-build pkg-config ccache
          qt6-base-dev qt6-base-dev-tools qt6-translations-l10n libgl-dev
          zlib1g-dev libzip-dev
          libgtest-dev libgmock-dev libbenchmark-dev
          fonts-wqy-microhei xdg-utils)
# Fuzzing (scripts/fuzz.sh sets TALVOR_FUZZ=1) also needs clang and its libFuzzer runtime, of one version.
if [[ "${TALVOR_FUZZ:-}" == 1 ]]; then
  packages+=(clang-14 libclang-rt-14-dev)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [[ $(id -u) -eq 0 ]] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

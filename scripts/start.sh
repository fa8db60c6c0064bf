#!/usr/bin/env bash
# Set up, build and start Talvor-S; a data file given as argument is opened.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/setup.sh"
build="$root/build/release"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTALVOR_TESTS=OFF >/dev/null
cmake --build "$build" --parallel "$(nproc)"
exec "$build/bin/Talvor-S" "$@"

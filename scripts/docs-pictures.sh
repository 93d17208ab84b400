#!/usr/bin/env bash
# Makes the README's pictures with the program walk docs/pictures.walk, at the device's
# screen and at 480 x 800 on a 192 ppi screen, from the release build.
# Usage: scripts/docs-pictures.sh [BUILD_FOLDER]   (default build/release)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
cmake --build "$build" --target snap
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for screen in 240x320 480x800@192; do
  suffix=${screen%@*}
  "$build/tools/snap/snap" --program "$out/$suffix/last.png" --screen "$screen" --clock 10:00 \
    --script docs/pictures.walk
  for picture in map menu search data-fields; do
    cp "$out/$suffix/$picture.png" "docs/$picture-$suffix.png"
  done
done

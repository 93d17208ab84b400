#!/usr/bin/env bash
# Installs what is needed, builds the navigator and starts it on the desktop.
# The simulated device lives in ./device (created on first run); arguments go to the program
# (--root FOLDER, the device's switches and files to open).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
cmake -G Ninja -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" >/dev/null
cmake --build build/release --parallel "$(nproc)" --target Lumtra_Dunelle
exec build/release/Lumtra_Dunelle "$@"

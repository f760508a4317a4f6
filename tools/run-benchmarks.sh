#!/usr/bin/env bash
# Runs every benchmark built in the given build folder.
set -euo pipefail
dir=${1:-build-release}
for b in "$dir"/bench/bench_*; do
  # Programs only: the build also leaves folders of the same prefix here.
  if [ -f "$b" ] && [ -x "$b" ]; then "$b"; fi
done

#!/usr/bin/env bash
# Runs every benchmark built in the given build folder.
set -euo pipefail
dir=${1:-build-release}
for b in "$dir"/bench/bench_*; do
  [ -x "$b" ] && "$b"
done

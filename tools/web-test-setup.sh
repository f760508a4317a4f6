#!/usr/bin/env bash
# The page's tests' set-up: Chromium (installed here rather than at build
# time, as it upgrades system packages) and playwright-core from the npm
# registry, at the version the lock file pins, in the build folder.
#   tools/web-test-setup.sh FOLDER
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
folder="$1"
"$here/tools/install-deps.sh" --browser
mkdir -p "$folder"
# Installed again only when the lock file changed.
if ! cmp -s "$here/tests/web/package-lock.json" "$folder/package-lock.json" ||
   [ ! -d "$folder/node_modules/playwright-core" ]; then
  cp "$here/tests/web/package.json" "$here/tests/web/package-lock.json" "$folder/"
  (cd "$folder" && npm ci --no-audit --no-fund --loglevel=error)
fi

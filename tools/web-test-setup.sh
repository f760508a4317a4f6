#!/usr/bin/env bash
# The page's tests' set-up: the browsers (installed here rather than at build
# time, as they upgrade system packages) and their drivers from the npm
# registry (playwright-core, puppeteer-core, selenium-webdriver), at the
# versions the lock file pins, in the build folder.
#   tools/web-test-setup.sh FOLDER
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
folder="$1"
"$here/tools/install-deps.sh" --browser
mkdir -p "$folder"
# Installed again only when the lock file changed.
if ! cmp -s "$here/tests/web/package-lock.json" "$folder/package-lock.json" ||
   [ ! -d "$folder/node_modules/selenium-webdriver" ]; then
  cp "$here/tests/web/package.json" "$here/tests/web/package-lock.json" "$folder/"
  (cd "$folder" && npm ci --no-audit --no-fund --loglevel=error)
fi

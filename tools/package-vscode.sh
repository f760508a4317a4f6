#!/usr/bin/env bash
# Builds the VS Code extension's .vsix with @vscode/vsce, the version that
# editors/vscode/package-lock.json pins (tools/install-deps.sh installs it).
# usage: tools/package-vscode.sh OUT_DIR      writes OUT_DIR/alertsmith-<version>.vsix
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="$(mkdir -p "${1:?usage: package-vscode.sh OUT_DIR}" && cd "$1" && pwd)"
vsce="$root/editors/vscode/node_modules/.bin/vsce"
if [ ! -x "$vsce" ]; then
  echo "package-vscode.sh: @vscode/vsce is not installed; run tools/install-deps.sh" >&2
  exit 1
fi
# The extension's own files only, with the project's licence beside them.
stage="$out/vscode-extension"
rm -rf "$stage"
mkdir -p "$stage"
cp -r "$root/editors/vscode/package.json" "$root/editors/vscode/extension.js" \
  "$root/editors/vscode/lib" "$root/editors/vscode/README.md" "$stage/"
cp "$root/LICENSE" "$stage/LICENSE.txt"
version="$(node -p 'require(process.argv[1]).version' "$stage/package.json")"
cd "$stage"
"$vsce" package --no-dependencies --allow-missing-repository \
  --out "$out/alertsmith-$version.vsix" >/dev/null
echo "$out/alertsmith-$version.vsix"

#!/usr/bin/env bash
# Tries out the Windows downloads of a build folder under Wine, in the
# folder's own prefix:
#   - the zip holds the program, its console companion, its help file and the
#     readme, nothing else;
#   - the installer carries the product's name and version in its details;
#   - run silently, it installs the four files, a Start-menu shortcut and an
#     uninstall entry of that version; its uninstaller removes them again.
# usage: tools/check-windows-package.sh BUILD_DIR
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:?usage: check-windows-package.sh BUILD_DIR}" && pwd)"
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
zip="$build/alertsmith-$version-windows-x64.zip"
installer="$build/alertsmith-$version-setup.exe"
fail() { echo "check-windows-package: $*" >&2; exit 1; }

python3 - "$zip" "$installer" "$version" <<'PY' || exit 1
import sys, zipfile
archive, installer, version = sys.argv[1:]
names = sorted(zipfile.ZipFile(archive).namelist())
if names != ["README.txt", "alertsmith.com", "alertsmith.exe", "alertsmith.hlp"]:
    sys.exit(f"check-windows-package: the zip holds {names}")
data = open(installer, "rb").read()
for key, value in (("ProductName", "VB Alertsmith"), ("ProductVersion", version),
                   ("FileVersion", version)):
    # A version entry: its key, NUL, padding, then its value, in UTF-16.
    entry = (key + "\0").encode("utf-16-le")
    at = data.find(entry)
    if at < 0 or (value + "\0").encode("utf-16-le") not in data[at:at + 200]:
        sys.exit(f"check-windows-package: the installer's {key} is not {value}")
PY

export WINEPREFIX="$build/wine" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
trap '"$here/wine-prefix.sh" cleanup "$WINEPREFIX"' EXIT
"$here/wine-prefix.sh" setup "$WINEPREFIX"

# The installer's /D= takes no quotes, so the folder has no blank in its name.
target='C:\AlertsmithPackageCheck'
folder="$WINEPREFIX/drive_c/AlertsmithPackageCheck"
shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/VB Alertsmith.lnk"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Alertsmith'
rm -rf "$folder"
wine "$installer" /S "/D=$target" </dev/null
for file in alertsmith.exe alertsmith.com alertsmith.hlp README.txt uninstall.exe; do
  [ -f "$folder/$file" ] || fail "the installer put no $file in place"
done
cmp -s "$folder/alertsmith.exe" "$build/alertsmith.exe" || fail "the installed program is not the built one"
cmp -s "$folder/alertsmith.com" "$build/alertsmith.com" || fail "the installed console companion is not the built one"
# Installed, the companion runs the program beside it and answers on its behalf.
answer="$(wine "$folder/alertsmith.com" --code --buttons yesno "Go on?" </dev/null)" ||
  fail "the installed alertsmith.com ended with status $?"
[ "$answer" = 'msgbox("Go on?", 4,"")' ] || fail "the installed alertsmith.com printed: $answer"
[ -f "$shortcut" ] || fail "the installer made no Start-menu shortcut"
wine reg query "$key" /v DisplayVersion </dev/null | grep -q "$version" ||
  fail "the uninstall entry does not say version $version"

# The uninstaller runs on from a copy of itself: wait for its work, with a deadline.
wine "$folder/uninstall.exe" /S </dev/null
for _ in $(seq 200); do
  [ ! -e "$folder" ] && [ ! -e "$shortcut" ] && break
  sleep 0.1
done
[ ! -e "$folder" ] || fail "the uninstaller left $folder behind"
[ ! -e "$shortcut" ] || fail "the uninstaller left the Start-menu shortcut behind"
if wine reg query "$key" </dev/null >/dev/null 2>&1; then fail "the uninstaller left its entry behind"; fi
echo "Windows packages checked: $(basename "$zip"), $(basename "$installer")"

#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installing over an install, silently, in a fresh Wine prefix for each case: the same version again,
# and this version over an older one, built by makensis from the same script. Afterwards there is one
# entry and one shortcut, both of the second version, the folder holds only what it installed, and
# the silent uninstall leaves the prefix as it was before the first install.
#   reinstall.sh PACKAGES-DIR WORK-DIR VERSION      (inside scripts/xsession)
set -uo pipefail
packages=$1 work=$2 version=$3
here=$(dirname "${BASH_SOURCE[0]}")
. "$here/../checks.sh"
. "$here/wine_prefix.sh"
mkdir -p "$work"
older=0.1
makensis -V1 -INPUTCHARSET UTF8 -DVERSION=$older -DFILE_VERSION=$older.0.0 \
    -DOUTFILE="$work/stelvar-$older-setup.exe" "$packages/windows-packages/stelvar.nsi" || fail "makensis for $older"
installer() {
    if [ "$1" = "$version" ]; then echo "$packages/stelvar-$version-setup.exe"; else echo "$work/stelvar-$1-setup.exe"; fi
}
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'

# Each case: its name, the version installed first, the version installed second.
cases=(
    "the same version twice|$version|$version"
    "this version over an older one|$older|$version"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r what first second <<<"$entry"
    new_prefix "$work"
    snapshot "$work/before"
    check "$what: the first install ends with 0" run_wine "$(installer "$first")" /S
    check "$what: the second install ends with 0" run_wine "$(installer "$second")" /S

    names=$("$wine" reg query "$uninstall_key" 2>/dev/null | tr -d '\r' | grep '^HKEY' | while read -r key; do
        registry_value "$key" DisplayName
    done | grep -c '^REG_SZ STELVAR')
    if [ "$names" -eq 1 ]; then pass "$what: one entry"; else fail "$what: $names entries"; fi
    check "$what: the entry is of $second" test "$(registry_value "$UninstallKey" DisplayVersion)" = "REG_SZ $second"
    shortcuts=$(cd "$DriveC/$StartMenu" && ls -1 STELVAR*)
    check "$what: the Start menu holds «STELVAR $second» alone" test "$shortcuts" = "STELVAR $second.lnk"
    check "$what: the folder holds what was installed" test "$(ls -1 "$DriveC/$InstallFolder" | xargs)" = "stelvar.exe uninstall.exe"

    check "$what: the silent uninstall ends with 0" run_wine "C:\\Program Files\\STELVAR\\uninstall.exe" /S
    snapshot "$work/after"
    check "$what: files and software settings are as before the first install" same_snapshot "$work/before" "$work/after"
done
finish

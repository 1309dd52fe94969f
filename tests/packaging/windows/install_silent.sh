#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installer's life as an administrator deploys it, in a fresh Wine prefix: a silent install puts
# the program, its Start-menu shortcut and its uninstall entry in place; the program starts from that
# shortcut; the silent uninstall named in the entry leaves the prefix's files and software settings as
# they were before the install.
#   install_silent.sh PACKAGES-DIR WORK-DIR VERSION MAINTAINER      (inside scripts/xsession)
set -uo pipefail
packages=$1 work=$2 version=$3 maintainer=$4
here=$(dirname "${BASH_SOURCE[0]}")
. "$here/../checks.sh"
. "$here/wine_prefix.sh"
mkdir -p "$work"
setup=$packages/stelvar-$version-setup.exe
program=$packages/windows-packages/stage/stelvar.exe
shortcut="STELVAR $version.lnk"

new_prefix "$work"
snapshot "$work/before"
check "the silent install ends with 0" run_wine "$setup" /S

check "the program is installed as built" cmp -s "$program" "$DriveC/$InstallFolder/stelvar.exe"
check "the uninstaller is installed" test -f "$DriveC/$InstallFolder/uninstall.exe"
check "the Start menu has «STELVAR $version»" test -f "$DriveC/$StartMenu/$shortcut"
check "no desktop shortcut unless asked for" test ! -e "$DriveC/$PublicDesktop/$shortcut"

folder='C:\Program Files\STELVAR'
expected=(
    "DisplayName|REG_SZ STELVAR $version"
    "DisplayVersion|REG_SZ $version"
    "Publisher|REG_SZ ${maintainer%% <*}"
    "DisplayIcon|REG_SZ $folder\\stelvar.exe,0"
    "InstallLocation|REG_SZ $folder"
    "UninstallString|REG_SZ \"$folder\\uninstall.exe\""
    "QuietUninstallString|REG_SZ \"$folder\\uninstall.exe\" /S"
    "NoModify|REG_DWORD 0x1"
    "NoRepair|REG_DWORD 0x1"
)
for entry in "${expected[@]}"; do
    IFS='|' read -r name value <<<"$entry"
    actual=$(registry_value "$UninstallKey" "$name")
    if [ "$actual" = "$value" ]; then pass "entry: $name"; else fail "entry: $name is '$actual', not '$value'"; fi
done
# The size in kilobytes, as Windows shows it: at least the two executables', at most a few more.
size=$(registry_value "$UninstallKey" EstimatedSize | sed -n 's/^REG_DWORD //p')
files_kb=$(($(du -cb "$DriveC/$InstallFolder"/*.exe | tail -n1 | cut -f1) / 1024))
if [ -n "$size" ] && [ $((size)) -ge "$files_kb" ] && [ $((size)) -le $((files_kb + 8)) ]; then
    pass "entry: EstimatedSize ($((size)) KB)"
else
    fail "entry: EstimatedSize is '$size' for $files_kb KB of files"
fi

if start_program "STELVAR $version" "C:\\${StartMenu//\//\\}\\$shortcut"; then
    pass "the program starts from its shortcut and shows its main window"
    check "closing the main window ends the program with 0" close_program
else
    fail "no window 'STELVAR $version' after opening the shortcut"
fi

quiet=$(registry_value "$UninstallKey" QuietUninstallString | sed -n 's/^REG_SZ //p')
# As Windows starts it: the quoted program, then its arguments.
uninstaller=$(sed -n 's/^"\([^"]*\)".*/\1/p' <<<"$quiet")
arguments=$(sed -n 's/^"[^"]*" *//p' <<<"$quiet")
# shellcheck disable=SC2086 # the arguments' words
check "the silent uninstall ends with 0" run_wine "$uninstaller" $arguments
check "the install folder is gone" test ! -e "$DriveC/$InstallFolder"
check "the shortcut is gone" test ! -e "$DriveC/$StartMenu/$shortcut"
check "the uninstall entry is gone" key_missing "$UninstallKey"
snapshot "$work/after"
check "files and software settings are as before the install" same_snapshot "$work/before" "$work/after"
finish

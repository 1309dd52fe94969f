#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The portable archive: it holds the program and a Russian read-me that Notepad shows as such; unpacked
# into a folder whose path has Cyrillic letters and spaces in a fresh Wine prefix, the program starts
# from there, shows its main window and ends with 0 when it is closed.
#   portable.sh PACKAGES-DIR WORK-DIR VERSION      (inside scripts/xsession)
set -uo pipefail
packages=$1 work=$2 version=$3
here=$(dirname "${BASH_SOURCE[0]}")
. "$here/../checks.sh"
. "$here/wine_prefix.sh"
mkdir -p "$work"
archive=$packages/stelvar-$version-windows-x86_64.zip

check "the archive holds the program and the read-me" test "$(unzip -Z1 "$archive" | LC_ALL=C sort | xargs)" = "README.txt stelvar.exe"
check "the program is the one built" cmp -s <(unzip -p "$archive" stelvar.exe) "$packages/windows-packages/stage/stelvar.exe"
unzip -p "$archive" README.txt >"$work/README.txt"
check "the read-me starts with a UTF-8 byte-order mark" test "$(head -c3 "$work/README.txt" | od -An -tx1 | xargs)" = "ef bb bf"
check "the read-me is valid UTF-8" iconv -f UTF-8 -t UTF-8 -o /dev/null "$work/README.txt"
check "every line of the read-me ends in CR LF" test "$(grep -c $'\r$' "$work/README.txt")" = "$(wc -l <"$work/README.txt")"
check "the read-me is in Russian and names the program and version" \
    grep -q "STELVAR $version — переносная версия" "$work/README.txt"

new_prefix "$work"
folder='Переносные программы/STELVAR на флешке'
mkdir -p "$DriveC/$folder"
check "the archive unpacks" unzip -q "$archive" -d "$DriveC/$folder"
if start_program "STELVAR $version" "C:\\${folder//\//\\}\\stelvar.exe"; then
    pass "the program starts from 'C:\\${folder//\//\\}' and shows its main window"
    check "closing the main window ends the program with 0" close_program
else
    fail "no window 'STELVAR $version' from 'C:\\${folder//\//\\}\\stelvar.exe'"
fi
finish

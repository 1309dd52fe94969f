#!/bin/sh
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the Windows build of the facts probe under Wine in a new prefix whose registry holds known
# values, then reads the hive Wine saved with the Linux build: both must find the same values.
#   wine-probe.sh <wine64> <wineserver> <windows probe .exe> <linux probe> <work dir>
# Exits 77 when Wine is not installed. A UTF-8 locale, so that Wine takes the Cyrillic arguments as such.
set -u
wine=$1 server=$2 exe=$3 native=$4 work=$5
[ -x "$wine" ] || { echo "wine64 not installed"; exit 77; }
mkdir -p "$work"
WINEPREFIX=$(mktemp -d "$work/prefix-XXXXXX")
export LC_ALL=C.UTF-8 LANG=C.UTF-8 WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
cleanup() { "$server" -k 2>/dev/null; rm -rf "$WINEPREFIX"; }
trap cleanup EXIT
fail() { echo "FAIL: $*"; echo "--- probe output:"; cat "$work/out.txt" 2>/dev/null; exit 1; }

"$wine" wineboot -i >/dev/null 2>&1 || fail "wineboot"
key='HKLM\SOFTWARE\Microsoft\Windows NT\CurrentVersion'
"$wine" reg add "$key" /v RegisteredOwner /t REG_SZ /d 'Игнат & Co' /f >/dev/null 2>&1 || fail "reg add"
"$wine" reg add "$key" /v RegisteredOrganization /t REG_EXPAND_SZ /d '%SystemRoot%\Brantel' /f >/dev/null 2>&1 || fail "reg add"
"$wine" reg add "$key" /v StelvarNumber /t REG_DWORD /d 7 /f >/dev/null 2>&1 || fail "reg add"

check() {
    for expected in "RegisteredOwner=Text:Игнат & Co" 'RegisteredOrganization=Text:%SystemRoot%\Brantel' \
        "StelvarNumber=NotText:" "StelvarMissing=NoValue:" "NtFamily=1"; do
        grep -qxF "$expected" "$work/out.txt" || fail "$1: expected line '$expected'"
    done
    grep -qE '^PhysicalMemory=[1-9][0-9]*$' "$work/out.txt" || fail "$1: physical memory"
    grep -qE '^FreeVirtualMemory=[1-9][0-9]*$' "$work/out.txt" || fail "$1: free virtual memory"
    grep -qE '^ComputerName=.+$' "$work/out.txt" || fail "$1: computer name"
    grep -qE '^Now=[A-Za-z]+day, [0-3][0-9]\.[01][0-9]\.[0-9]{4} [0-2][0-9]:[0-5][0-9]$' "$work/out.txt" || fail "$1: date and time"
}

"$wine" "$exe" RegisteredOwner RegisteredOrganization StelvarNumber StelvarMissing >"$work/out.txt" 2>/dev/null || fail "windows probe"
tr -d '\r' <"$work/out.txt" >"$work/out.unix" && mv "$work/out.unix" "$work/out.txt"
check "under Wine"

"$server" -w # Wine saves the registry when its server ends
"$native" RegisteredOwner RegisteredOrganization StelvarNumber StelvarMissing >"$work/out.txt" || fail "linux probe"
check "from the saved hive"
echo "PASS"

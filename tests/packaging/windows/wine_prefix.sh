# SPDX-License-Identifier: GPL-3.0-or-later
# What the Windows packaging checks share, sourced by each after checks.sh, inside scripts/xsession: a
# fresh Wine prefix for each case, programs run in it, and its registry, files and windows read back
# from outside.
wine=$(command -v wine64 || echo /usr/lib/wine/wine64)
wineserver=$(command -v wineserver || echo /usr/lib/wine/wineserver)
# No .NET or HTML engine to fetch, and no menu entries or icons written for the host's desktop.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
UninstallKey='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\STELVAR'
StartMenu='ProgramData/Microsoft/Windows/Start Menu/Programs'
PublicDesktop='users/Public/Desktop'
InstallFolder='Program Files/STELVAR'

# new_prefix WORK-DIR [LOCALE]: ends the prefix there was and makes a new one, with the locale given
# (compiled into LOCPATH) or C.UTF-8; DriveC is its C: drive. The prefix's user folders lead to a home
# of its own, never to the real one.
new_prefix() {
    end_prefix
    WINEPREFIX=$(mktemp -d "$1/prefix-XXXXXX")
    mkdir "$WINEPREFIX.home"
    export WINEPREFIX HOME=$WINEPREFIX.home LANG=${2:-C.UTF-8} LC_ALL=${2:-C.UTF-8}
    DriveC=$WINEPREFIX/drive_c
    "$wine" wineboot -i >/dev/null 2>&1
    "$wineserver" -w
}
end_prefix() {
    [ -n "${WINEPREFIX-}" ] || return 0
    "$wineserver" -k 2>/dev/null
    rm -rf "$WINEPREFIX" "$WINEPREFIX.home"
    unset WINEPREFIX
}
trap end_prefix EXIT

# Runs a Windows program in the prefix and waits until it and every program it started have ended;
# the status is the program's.
run_wine() {
    local code=0
    "$wine" "$@" >/dev/null 2>&1 || code=$?
    timeout 120 "$wineserver" -w
    return "$code"
}

# registry_value KEY NAME: "TYPE DATA" of one value, nothing when it is missing. On a busy machine
# the first query of a prefix whose server has just ended now and then answers nothing; it is asked
# again before the value counts as missing.
registry_value() {
    local value tries
    for tries in 1 2 3; do
        value=$("$wine" reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | sed -n "s/^    $2    \(REG_[A-Z_]*\)    /\1 /p")
        if [ -n "$value" ]; then break; fi
    done
    printf '%s' "$value"
}
key_exists() { "$wine" reg query "$1" >/dev/null 2>&1; }
key_missing() { ! key_exists "$1"; }

# What a clean removal is compared with: the prefix's files outside Windows' own folder and the temporary
# folders, and the software settings of the machine and the user.
snapshot() {
    (cd "$DriveC" && find . -path ./windows -prune -o -path '*/Temp' -prune -o -print | LC_ALL=C sort) >"$1.files"
    local hive
    for hive in 'HKLM\Software' 'HKCU\Software'; do
        "$wine" reg export "$hive" "$1.reg" /y >/dev/null 2>&1
        iconv -f UTF-16LE -t UTF-8 "$1.reg" | tr -d '\r'
    done >"$1.registry"
    rm -f "$1.reg"
}
# same_snapshot BEFORE AFTER: passes when nothing differs, and shows what does.
same_snapshot() {
    local code=0
    diff "$1.files" "$2.files" || code=1
    diff "$1.registry" "$2.registry" || code=1
    return "$code"
}

# wait_window TITLE: the id of the visible window of that title, within 60 s. NSIS ends an uninstaller's
# title with the blank sub-caption of its pages, so trailing blanks do not count.
wait_window() {
    local id
    for _ in $(seq 1 300); do
        id=$(xdotool search --onlyvisible --name "^$1[[:space:]]*\$" 2>/dev/null | head -n1)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.2
    done
    return 1
}
# visible_texts PROGRAM: the texts of the visible windows of the running program of that file name, one
# a line, as the window-tree inspector ($WindowTree) reads them (with its escapes).
visible_texts() {
    "$wine" "$WindowTree" "$1" 2>/dev/null | tr -d '\r' | grep ' visible=1 ' |
        sed -n 's/.* text="\(\([^"\\]\|\\.\)*\)" rect=.*/\1/p'
}
# wait_text PROGRAM TEXT: passes once a visible window of the program shows that text, within 60 s.
wait_text() {
    for _ in $(seq 1 120); do
        visible_texts "$1" | grep -qxF -- "$2" && return 0
        sleep 0.3
    done
    return 1
}
# Keys as a person presses them, to the window given, once it is active.
press() {
    local window=$1
    shift
    xdotool windowactivate --sync "$window" key --delay 300 "$@"
}

# start_program TITLE WINDOWS-PATH: starts a program (or opens a shortcut) in the background and passes
# when its window of that title shows; ProgramWindow and ProgramPid are then set.
start_program() {
    "$wine" start /wait "$2" >/dev/null 2>&1 &
    ProgramPid=$!
    ProgramWindow=$(wait_window "$1")
}
# close_program: closes the window with Alt+F4 and passes when the program ends with exit code 0.
close_program() {
    press "$ProgramWindow" alt+F4 || return 1
    local code=0
    timeout 60 tail --pid="$ProgramPid" -f /dev/null || return 1
    wait "$ProgramPid" || code=$?
    [ "$code" -eq 0 ]
}
